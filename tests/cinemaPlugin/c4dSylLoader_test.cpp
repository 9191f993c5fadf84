// The host object builder: unique names, linking (first at the top, instances for a second
// link, no object below itself), the document's time range, the common creation step, the line
// of a registered spline, objects never linked freed with the builder, the lattice of a
// hyper-patch, materials on whole objects and the reported background.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cinemaPlugin/c4dSylLoader.h"
#include "cinemaPlugin/axisConversion.h"
#include "cinemaPlugin/branchObject.h"
#include "cinemaPlugin/c4dParameterSet.h"
#include "cinemaPlugin/curvatureSplineData.h"
#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/hostText.h"
#include "cinemaPlugin/hydraObject.h"
#include "cinemaPlugin/phyllotaxisObject.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/tropismObject.h"
#include "cinemaPlugin/variationObject.h"
#include "core/foundation/meshData.h"
#include "core/foundation/splineData.h"
#include "host/geometry/ffdObject.h"
#include "host/geometry/modelingCommand.h"
#include "host/geometry/polygonObject.h"
#include "host/geometry/splineObject.h"
#include "host/geometry/splinePrimitives.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/sceneLoaderData.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/values/hostIds.h"
#include "tests/support/hostNear.h"
#include "tests/support/splineBuilder.h"
#include "tests/support/documentFixture.h"

namespace {

class HostBuilder : public WithDocument {
protected:
    static sy::ComponentParams params(const std::string& name) { return sy::systemParams(name); }
};

// A null object gives a fixed text, so a comparison against a name fails with something readable
// and does not read through the null pointer.
std::string nameOf(const BaseObject* op) { return op ? ToStdString(op->GetName()) : "<none>"; }

TEST_F(HostBuilder, RepeatedNamesGetNumberedKeysAndKeepTheirOwnName) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    // The string a create call returns is the key in loader.objects. The first Tree keeps its name
    // as key, the next two get Tree1 and Tree2, while the host objects all go on being called
    // Tree.
    EXPECT_EQ(loader.createNull(params("Tree")), "Tree");
    EXPECT_EQ(loader.createNull(params("Tree")), "Tree1");
    EXPECT_EQ(loader.createNull(params("Tree")), "Tree2");
    // A requested name that looks like a numbered key is taken as it is; its own repeats count on.
    EXPECT_EQ(loader.createNull(params("Tree1")), "Tree11");
    for (const char* key : {"Tree", "Tree1", "Tree2"}) EXPECT_EQ(nameOf(loader.objects.at(key)), "Tree");
    // None is linked: the builder frees them (the sanitizer sees any leak).
}

TEST_F(HostBuilder, LinksFirstAtTopThenLastUnderParentsAndInstancesASecondLink) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string a = loader.createNull(params("A"));
    const std::string b = loader.createNull(params("B"));
    sy::ComponentParams hidden = params("C");
    hidden.hide = true;
    // The placement is set so that the instance made later can be compared with it; at the origin,
    // a placement that was not taken over would go unnoticed.
    mt::setOrigin(hidden.matrix, mt::Point{1, 2, 3});
    const std::string c = loader.createNull(hidden);
    const std::string d = loader.createNull(params("D"));
    // An empty parent key means the top level of the document, where each new object goes in
    // front. Under a parent the order is the other way round: C and then D below A leaves C first
    // and D last.
    ASSERT_TRUE(loader.insertUnder(a, ""));
    ASSERT_TRUE(loader.insertUnder(b, ""));
    EXPECT_EQ(doc->GetFirstObject(), loader.objects.at(b));  // the latest goes first
    ASSERT_TRUE(loader.insertUnder(c, a));
    ASSERT_TRUE(loader.insertUnder(d, a));
    BaseObject* oa = loader.objects.at(a);
    BaseObject* oc = loader.objects.at(c);
    EXPECT_EQ(oa->GetDown(), oc);
    EXPECT_EQ(oa->GetDownLast(), loader.objects.at(d));
    EXPECT_EQ(oc->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(oc->GetRenderMode(), MODE_OFF);
    EXPECT_EQ(oa->GetEditorMode(), MODE_UNDEF);

    // C already hangs below A, so the link below B makes an instance object instead of moving C.
    // The instance refers to C, has its placement and hiding, and is named after it.
    ASSERT_TRUE(loader.insertUnder(c, b));
    BaseObject* instance = loader.objects.at(b)->GetDown();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetType(), OBJECT_INSTANCE);
    EXPECT_EQ(nameOf(instance), "C_Instance");
    EXPECT_EQ(instance->GetDataInstance()->GetLink(INSTANCEOBJECT_LINK, doc), oc);
    EXPECT_EQ(instance->GetMl().off.x, oc->GetMl().off.x);
    EXPECT_EQ(instance->GetMl().off.y, oc->GetMl().off.y);
    EXPECT_EQ(instance->GetMl().off.z, oc->GetMl().off.z);
    EXPECT_EQ(instance->GetRenderMode(), MODE_OFF);
    EXPECT_EQ(instance->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(oa->GetDown(), oc);  // the object stays where it was first linked

    // Refusals leave everything as it was.
    EXPECT_FALSE(loader.insertUnder("none", a));
    EXPECT_FALSE(loader.insertUnder(d, "none"));
    // inserted records the linked names; a refused call must not leave an entry in it.
    EXPECT_EQ(loader.inserted.count("none"), 0u);
}

TEST_F(HostBuilder, RefusesAnObjectBelowItself) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string a = loader.createNull(params("A"));
    const std::string b = loader.createNull(params("B"));
    // B goes below A while A itself hangs nowhere. Linking A below A or below B would close a ring
    // in the tree, so both are refused, and A keeps no parent and no entry in inserted.
    ASSERT_TRUE(loader.insertUnder(b, a));
    EXPECT_FALSE(loader.insertUnder(a, a));
    EXPECT_FALSE(loader.insertUnder(a, b));
    EXPECT_EQ(loader.objects.at(a)->GetUp(), nullptr);
    EXPECT_EQ(loader.inserted.count(a), 0u);
    // A itself was never linked: it and B below it go with the builder.
}

TEST_F(HostBuilder, WithoutADocumentNothingIsMadeOrLinkedAtTheTop) {
    C4dSylLoader loader(Filename("a.syl"), nullptr, 0, nullptr);
    // Without a document a create call returns the empty key and registers nothing, so callers
    // have to test the returned key before they look it up in objects.
    EXPECT_EQ(loader.createNull(params("A")), "");
    EXPECT_TRUE(loader.objects.empty());
    EXPECT_FALSE(loader.setNFrames(30));
}

TEST_F(HostBuilder, DisplayTagExactlyWhenExistenceIsNotTheWholeRange) {
    struct Case {
        double start, end;
        bool tagged;
    };
    // The whole range is 0 to 1, and a tag appears as soon as one end differs. An existence of 0
    // to 0 is therefore tagged too, though it spans nothing.
    const Case cases[] = {{0.0, 1.0, false}, {0.0, 0.0, true}, {0.2, 1.0, true}, {0.0, 0.5, true}};
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    for (const Case& k : cases) {
        sy::ComponentParams p = params("N");
        p.existenceStart = k.start;
        p.existenceEnd = k.end;
        const std::string name = loader.createNull(p);
        ASSERT_TRUE(loader.insertUnder(name, ""));
        BaseTag* tag = loader.objects.at(name)->GetTag(TAG_DISPLAY);
        EXPECT_EQ(tag != nullptr, k.tagged) << k.start << " to " << k.end;
        if (tag) {
            EXPECT_TRUE(tag->GetDataInstance()->GetBool(1012));
        }
    }
    sy::ComponentParams smooth = params("S");
    smooth.smooth = true;
    const std::string s = loader.createNull(smooth);
    ASSERT_TRUE(loader.insertUnder(s, ""));
    const BaseTag* phong = loader.objects.at(s)->GetTag(TAG_PHONG);
    ASSERT_NE(phong, nullptr);
    EXPECT_FALSE(phong->GetDataInstance()->GetBool(1001));
    // Setting 1002 holds an angle in radians: 89 degrees is about 1.5533. The smoothing of a
    // component leaves 1001 off, while the box further down has it on.
    EXPECT_NEAR(phong->GetDataInstance()->GetReal(1002), 89.0 * 3.14159265358979 / 180.0, 1e-5);
}

TEST_F(HostBuilder, FrameCountEndsTheTimeRangeOnAWholeFrame) {
    // frames, fps, last frame: 100 / 30 s = 3.333 s, 99.99 frames, down to 99.
    struct Case {
        int frames;
        LONG fps;
        double last;
    };
    // By the same reckoning 1 frame at 30 fps is 0.033 s, or 0.99 frames, and ends at 0. The rows
    // that make whole seconds, 90 / 30 = 3 and 50 / 25 = 2, keep their count.
    const Case cases[] = {{90, 30, 90}, {100, 30, 99}, {1, 30, 0}, {50, 25, 50}};
    for (const Case& k : cases) {
        // The frame rate has to be in the document before setNFrames, which is given a bare count
        // and turns it into a time with this rate.
        doc->SetFps(k.fps);
        C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
        ASSERT_TRUE(loader.setNFrames(k.frames));
        EXPECT_EQ(doc->GetMinTime().Get(), 0.0f);
        EXPECT_NEAR(doc->GetMaxTime().Get() * k.fps, k.last, 1e-4) << k.frames << " at " << k.fps;
    }
}

TEST_F(HostBuilder, LineOfASplineIsTurnedAfterItsOwnPlacement) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    SplineObject* spline = SplineObject::Alloc(2, 0);
    ASSERT_NE(spline, nullptr);
    // Both points are the same, so the position read below depends on the placement and the turn
    // alone, not on how the line is sampled.
    spline->GetPointW()[0] = Vector(0, 1, 0);
    spline->GetPointW()[1] = Vector(0, 1, 0);
    Matrix ml;
    ml.off = Vector(10, 0, 0);
    spline->SetMl(ml);
    // A spline made by hand enters the builder through registerObject, which returns its key. From
    // then on the builder answers for the object, so the test does not free it.
    const std::string s = registerObject("S", spline, loader.objects);
    ASSERT_TRUE(loader.insertUnder(s, ""));
    const std::unique_ptr<sy::BaseNode> node = loader.getObject(s);
    ASSERT_NE(node, nullptr);
    const sy::Spline* line = node->getObjSpline();
    ASSERT_NE(line, nullptr);
    // Host (0, 1, 0) placed at (10, 1, 0), turned by -90 degrees about x to (10, 0, 1); in the
    // core's axes (x, z, y of the host) that is (10, 1, 0).
    const mt::Point p = line->uniformPosition(0.0, 0);
    EXPECT_NEAR(p.x, 10.0, 1e-4);
    EXPECT_NEAR(p.y, 1.0, 1e-4);
    EXPECT_NEAR(p.z, 0.0, 1e-4);

    const std::string n = loader.createNull(params("N"));
    // A null has no line to give and an unknown name has no object; both come back as a null
    // pointer, which a caller has to check.
    EXPECT_EQ(loader.getObject(n), nullptr);
    EXPECT_EQ(loader.getObject("none"), nullptr);
}

TEST_F(HostBuilder, FreeingAnObjectLetsGoOfTheNamesBelowIt) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string a = loader.createNull(params("A"));
    const std::string b = loader.createNull(params("B"));
    const std::string c = loader.createNull(params("C"));
    ASSERT_TRUE(loader.insertUnder(b, a));
    // Freeing A takes B below it along, so both names have to leave objects; a key left for B
    // would point to a freed object. The second call finds no A and returns false.
    EXPECT_TRUE(loader.freeObject(a));
    EXPECT_FALSE(loader.freeObject(a));
    EXPECT_EQ(loader.objects.count(a), 0u);
    EXPECT_EQ(loader.objects.count(b), 0u);
    // B can no longer be linked, as its name is gone. C was not below A and is still usable.
    EXPECT_FALSE(loader.insertUnder(b, c));
    ASSERT_TRUE(loader.insertUnder(c, ""));
    EXPECT_EQ(doc->GetFirstObject(), loader.objects.at(c));
}

}  // namespace

namespace {

// Curves told apart by their minimum.
sy::CurveParam curve(double k) { return sy::CurveParam(k, k + 1.0, 0.0, 1.0, ""); }

// Returns the minimum of the curve stored under id, or -1 when there is none. The curves made by
// curve(k) in these tests have minima of 1 and up, so -1 cannot match one by accident.
double curveAt(BaseObject* op, LONG id) {
    const auto* c = static_cast<const CurveDataType*>(op->GetDataInstance()->GetCustomDataType(id, ID_CURVEDATATYPE));
    return c ? c->getMin() : -1.0;
}

class HostComponents : public HostBuilder {
protected:
    // The base sets up the document first. The resources are loaded before the registrations, and
    // the curve type comes before the objects whose settings store curves of it. An assertion that
    // fails ends the set-up at that point.
    void SetUp() override {
        HostBuilder::SetUp();
        ASSERT_TRUE(loadProjectResources());
        ASSERT_TRUE(RegisterCurveDataType());
        ASSERT_TRUE(RegisterBranchObject());
        ASSERT_TRUE(RegisterPhyllotaxisObject());
        ASSERT_TRUE(RegisterHydraObject());
        ASSERT_TRUE(RegisterTropismObject());
        ASSERT_TRUE(RegisterCurvatureSpline());
        ASSERT_TRUE(RegisterVariationObject());
    }
    // Passes a different curve, 1 to 8, for each curve parameter, so the test can tell from the
    // minimum under a setting which argument arrived there. What varies between calls is the
    // profile, the path and the pairs flag.
    std::string branch(C4dSylLoader& loader, const std::string& profile, const std::string& path, bool pairs) {
        return loader.createBranch(params("B"), profile, path, 2.5, true, false, true, curve(1), 7.0, pairs, true,
                                   curve(2), false, curve(3), curve(4), curve(5), curve(6), curve(7), true,
                                   curve(8), 3);
    }
};

TEST_F(HostComponents, BranchTakesAProfileOrAPlaceholderThenThePath) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string path = loader.createNull(params("P"));
    // An unknown path refuses the whole call and leaves nothing registered: the one entry in
    // objects afterwards is the path P itself.
    EXPECT_EQ(branch(loader, "", "nowhere", false), "");
    EXPECT_EQ(loader.objects.size(), 1u);  // not even the Branch

    const std::string b = branch(loader, "", path, false);
    ASSERT_NE(b, "");
    BaseObject* op = loader.objects.at(b);
    EXPECT_EQ(op->GetType(), SYLVO_ID_BRANCH);
    // The children have a fixed order, profile and then path. With an empty profile name a
    // placeholder named after the Branch takes the first place, so the path is still the second
    // child.
    ASSERT_NE(op->GetDown(), nullptr);
    EXPECT_EQ(nameOf(op->GetDown()), "B_Undefined");
    EXPECT_EQ(op->GetDown()->GetNext(), loader.objects.at(path));
    const BaseContainer* bc = op->GetDataInstance();
    EXPECT_EQ(bc->GetLong(1005), 4);
    // Setting 1308 follows the pairs flag: 1 without it here, 2 for the second Branch below.
    EXPECT_EQ(bc->GetLong(1308), 1);
    EXPECT_EQ(bc->GetLong(1349), 3);
    EXPECT_FLOAT_EQ(bc->GetReal(1103), 2.5f);
    EXPECT_FLOAT_EQ(bc->GetReal(1301), 7.0f);
    EXPECT_TRUE(bc->GetBool(1106));
    EXPECT_FALSE(bc->GetBool(1114));
    EXPECT_TRUE(bc->GetBool(1134));
    EXPECT_TRUE(bc->GetBool(1302));
    EXPECT_FALSE(bc->GetBool(1323));
    EXPECT_TRUE(bc->GetBool(1330));
    // Each pair is a setting and the curve argument expected in it. The ids do not rise with the
    // arguments: the second curve goes to 1304 and the third to 1303, so a mix-up would show.
    const std::pair<LONG, double> curves[] = {{1104, 1}, {1304, 2}, {1303, 3}, {1305, 4},
                                              {1306, 5}, {1307, 6}, {1309, 7}, {1310, 8}};
    for (const auto& c : curves) EXPECT_EQ(curveAt(op, c.first), c.second) << c.first;

    // A profile and a second path: pairs give 2; a path placed already is not taken away.
    const std::string profile = loader.createNull(params("Q"));
    const std::string path2 = loader.createNull(params("P"));
    const std::string b2 = branch(loader, profile, path2, true);
    ASSERT_NE(b2, "");
    EXPECT_EQ(loader.objects.at(b2)->GetDown(), loader.objects.at(profile));
    EXPECT_EQ(loader.objects.at(b2)->GetDataInstance()->GetLong(1308), 2);
    // The path already hangs below the first Branch, so a Branch that asks for it again is
    // refused, where a second insertUnder would have made an instance.
    EXPECT_EQ(branch(loader, "", path, false), "");
    ASSERT_TRUE(loader.insertUnder(b, ""));
    ASSERT_TRUE(loader.insertUnder(b2, ""));
}

TEST_F(HostComponents, PhyllotaxisHydraTropismVariationAndCurvatureValues) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string path = loader.createNull(params("P"));
    // A phyllotaxis needs its path: an unknown name and an empty one are both refused, where a
    // Branch fills in a placeholder for an empty profile.
    EXPECT_EQ(loader.createPhyllotaxis(params("F"), "nowhere", 5, curve(1), curve(2), 0.5, true, false, curve(3), true),
              "");
    EXPECT_EQ(loader.createPhyllotaxis(params("F"), "", 5, curve(1), curve(2), 0.5, true, false, curve(3), true), "");
    const std::string f =
        loader.createPhyllotaxis(params("F"), path, 5, curve(1), curve(2), 0.5, true, false, curve(3), true);
    ASSERT_NE(f, "");
    BaseObject* fo = loader.objects.at(f);
    EXPECT_EQ(fo->GetDown(), loader.objects.at(path));
    EXPECT_FLOAT_EQ(fo->GetDataInstance()->GetReal(1500), 5.0f);
    EXPECT_FLOAT_EQ(fo->GetDataInstance()->GetReal(1505), 0.5f);
    EXPECT_TRUE(fo->GetDataInstance()->GetBool(1105));
    EXPECT_FALSE(fo->GetDataInstance()->GetBool(1504));
    EXPECT_TRUE(fo->GetDataInstance()->GetBool(1507));
    EXPECT_EQ(curveAt(fo, 1506), 1);
    EXPECT_EQ(curveAt(fo, 1503), 2);
    EXPECT_EQ(curveAt(fo, 1508), 3);

    const std::string h = loader.createHydra(params("H"), 6, 1.5, true, curve(1), curve(2), 2, curve(3), curve(4));
    BaseObject* ho = loader.objects.at(h);
    EXPECT_EQ(ho->GetType(), SYLVO_ID_HYDRA);
    EXPECT_FLOAT_EQ(ho->GetDataInstance()->GetReal(1500), 6.0f);
    EXPECT_FLOAT_EQ(ho->GetDataInstance()->GetReal(1501), 1.5f);
    EXPECT_EQ(ho->GetDataInstance()->GetLong(1605), 2);
    const std::pair<LONG, double> hydraCurves[] = {{1603, 1}, {1601, 2}, {1602, 3}, {1503, 4}};
    for (const auto& c : hydraCurves) EXPECT_EQ(curveAt(ho, c.first), c.second) << c.first;

    // A name taken already gets a variant; an empty name makes nothing.
    const std::string t = loader.createTropism("H", 1, 2, curve(5));
    // The Hydra above holds the key H. Keys are shared between kinds of objects in one builder, so
    // the tropism gets H1, while the host object is still named H.
    EXPECT_EQ(t, "H1");
    BaseObject* to = loader.objects.at(t);
    EXPECT_EQ(nameOf(to), "H");
    EXPECT_EQ(to->GetDataInstance()->GetLong(1101), 1);
    EXPECT_EQ(to->GetDataInstance()->GetLong(7000), 2);
    EXPECT_EQ(curveAt(to, 7001), 5);
    EXPECT_FALSE(to->GetDataInstance()->GetBool(7003));
    const std::size_t count = loader.objects.size();
    EXPECT_EQ(loader.createTropism("", 1, 2, curve(5)), "");
    EXPECT_EQ(loader.createCurvature("", 3, true, 1, 2, curve(1), curve(2), curve(3), curve(4), curve(5), curve(6)),
              "");
    EXPECT_EQ(loader.objects.size(), count);

    // A variation is made from a name and three numbers and has no component params, so the checks
    // at the end expect neither a display tag nor a hidden state.
    const std::string v = loader.createVariation("V", 2, 4357, 0);
    BaseObject* vo = loader.objects.at(v);
    EXPECT_EQ(vo->GetType(), SYLVO_ID_VARIATION);
    EXPECT_EQ(vo->GetDataInstance()->GetLong(1000), 2);
    EXPECT_EQ(vo->GetDataInstance()->GetLong(1001), 4357);
    EXPECT_EQ(vo->GetDataInstance()->GetLong(1002), 0);
    EXPECT_EQ(vo->GetTag(TAG_DISPLAY), nullptr);
    EXPECT_EQ(vo->GetEditorMode(), MODE_UNDEF);

    const std::string c =
        loader.createCurvature("C", 3, true, 1.5, 2.5, curve(1), curve(2), curve(3), curve(4), curve(5), curve(6));
    BaseObject* co = loader.objects.at(c);
    EXPECT_FLOAT_EQ(co->GetDataInstance()->GetReal(1102), 3.0f);
    EXPECT_TRUE(co->GetDataInstance()->GetBool(1105));
    EXPECT_FLOAT_EQ(co->GetDataInstance()->GetReal(1201), 1.5f);
    EXPECT_FLOAT_EQ(co->GetDataInstance()->GetReal(1202), 2.5f);
    const std::pair<LONG, double> rows[] = {{1203, 1}, {1205, 2}, {1204, 3}, {1206, 4}, {1208, 5}, {1207, 6}};
    for (const auto& r : rows) EXPECT_EQ(curveAt(co, r.first), r.second) << r.first;
}

}  // namespace

namespace {

TEST_F(HostBuilder, PrimitivesCarryTheirSizesAndClampedCounts) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const mt::Matrix identity;
    EXPECT_EQ(loader.createBox("", identity, 2.0, 3), "");
    EXPECT_TRUE(loader.objects.empty());

    BaseObject* box = loader.objects.at(loader.createBox("B", identity, 2.0, 3));
    EXPECT_EQ(box->GetType(), OBJECT_CUBE);
    EXPECT_EQ(box->GetDataInstance()->GetVector(1100).y, 2.0f);
    for (LONG id : {1102, 1103, 1104}) EXPECT_EQ(box->GetDataInstance()->GetLong(id), 3) << id;
    ASSERT_NE(box->GetTag(TAG_PHONG), nullptr);
    EXPECT_TRUE(box->GetTag(TAG_PHONG)->GetDataInstance()->GetBool(1001));
    // Subdivision 0 leaves the host's counts alone.
    BaseObject* plain = loader.objects.at(loader.createBox("B", identity, 1.0, 0));
    // An untouched cube from the host is the yardstick, so no default count is written into the
    // test. It is not registered with the builder, and the test frees it itself.
    BaseObject* fresh = BaseObject::Alloc(OBJECT_CUBE);
    ASSERT_NE(fresh, nullptr);
    // Comparing the stored types as well catches a 0 written where the host has no entry, which
    // would read the same as a missing one.
    EXPECT_EQ(plain->GetDataInstance()->GetData(1102).GetType(), fresh->GetDataInstance()->GetData(1102).GetType());
    EXPECT_EQ(plain->GetDataInstance()->GetLong(1102), fresh->GetDataInstance()->GetLong(1102));
    BaseObject::Free(fresh);

    // segments, rings, caps as given, then the values the cone stores for 1135, 1133, 1134.
    struct Cone {
        int segments, rings, caps;
        LONG s, r, c;
    };
    // The lower bounds are 3 for the segments and 1 for the rings and the caps: (2, 0, -1) is
    // raised to (3, 1, 1), and the last row, with two negative values and a 0, ends up there too.
    const Cone cones[] = {{8, 2, 3, 8, 2, 3}, {2, 0, -1, 3, 1, 1}, {-5, -2, 0, 3, 1, 1}};
    for (const Cone& k : cones) {
        BaseObject* cone = loader.objects.at(loader.createCone("C", identity, 4.0, 1.5, k.segments, k.rings, k.caps));
        EXPECT_EQ(cone->GetDataInstance()->GetLong(1135), k.s);
        EXPECT_EQ(cone->GetDataInstance()->GetLong(1133), k.r);
        EXPECT_EQ(cone->GetDataInstance()->GetLong(1134), k.c);
        EXPECT_FLOAT_EQ(cone->GetDataInstance()->GetReal(1131), 1.5f);
        EXPECT_FLOAT_EQ(cone->GetDataInstance()->GetReal(1132), 4.0f);
    }

    BaseObject* sphere = loader.objects.at(loader.createSphere("S", identity, 2.5, 12));
    EXPECT_EQ(sphere->GetType(), OBJECT_SPHERE);
    EXPECT_EQ(sphere->GetDataInstance()->GetLong(1111), 12);
    EXPECT_FLOAT_EQ(sphere->GetDataInstance()->GetReal(1110), 2.5f);
    EXPECT_FALSE(sphere->GetTag(TAG_PHONG)->GetDataInstance()->GetBool(1001));
    BaseObject* marker = loader.objects.at(loader.createAttractorPrim("A", identity, 5, 6, 7));
    EXPECT_EQ(marker->GetDataInstance()->GetLong(1111), 3);
    EXPECT_FLOAT_EQ(marker->GetDataInstance()->GetReal(1110), 1.0f);
}

}  // namespace

namespace {

// The settings container of a scene loader, with setting 2005 as given.
BaseContainer circleSettings(LONG circles) {
    BaseContainer bc;
    bc.SetLong(2005, circles);
    return bc;
}

TEST_F(HostBuilder, EveryPrimitiveHookMakesNothingForAnEmptyName) {
    // The builder gets the address of the settings, so the container is declared first and
    // outlives it.
    BaseContainer settings = circleSettings(1);
    C4dSylLoader loader(Filename("a.syl"), doc, 0, &settings);
    const mt::Matrix identity;
    sy::SplineData spline;
    // Spline and mesh are built successfully first, which leaves the empty name as the reason for
    // each refusal below.
    ASSERT_TRUE(spline.circle(1.0, 4));
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(3, 1));
    const std::string made[] = {
        loader.createCylinder("", identity, 1, 2, 8),
        loader.createPlane("", identity, 4, 1, 1),
        loader.createDisk("", identity, 1, 8),
        loader.createCircle("", identity, 1, 8),
        loader.createArc("", 1, 2, 3, 4),
        loader.createSpline("", false, identity, sy::SPLINE_LINEAR, 0u, spline),
        loader.createMesh("", false, identity, mesh, true),
    };
    for (const std::string& name : made) EXPECT_EQ(name, "");
    EXPECT_TRUE(loader.objects.empty());
}

TEST_F(HostBuilder, CylinderPlaneAndDiskCarryTheirSizesAndCounts) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    mt::Matrix moved;
    mt::setOrigin(moved, mt::Point{1, 2, 3});

    BaseObject* cylinder = loader.objects.at(loader.createCylinder("C", moved, 0.5, 2.0, 12));
    EXPECT_EQ(cylinder->GetType(), OBJECT_CYLINDER);
    EXPECT_TRUE(nearHostVector(cylinder->GetMl().off, Vector(1, 3, 2), 1e-5));  // y and z exchanged
    EXPECT_FLOAT_EQ(cylinder->GetDataInstance()->GetReal(PRIM_CYLINDER_RADIUS), 0.5f);
    EXPECT_FLOAT_EQ(cylinder->GetDataInstance()->GetReal(PRIM_CYLINDER_HEIGHT), 2.0f);
    EXPECT_EQ(cylinder->GetDataInstance()->GetLong(PRIM_CYLINDER_ROTATION_SEGMENTS), 12);
    EXPECT_EQ(cylinder->GetDataInstance()->GetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS), 12);
    ASSERT_NE(cylinder->GetTag(TAG_PHONG), nullptr);
    EXPECT_TRUE(cylinder->GetTag(TAG_PHONG)->GetDataInstance()->GetBool(1001));
    // Too few segments become the fewest a cylinder can have.
    BaseObject* thin = loader.objects.at(loader.createCylinder("C", moved, 0.5, 2.0, 0));
    // One segment count serves both directions, but each has a lower bound of its own, so 0
    // becomes 3 around and 1 along, where 12 above was kept for both.
    EXPECT_EQ(thin->GetDataInstance()->GetLong(PRIM_CYLINDER_ROTATION_SEGMENTS), 3);
    EXPECT_EQ(thin->GetDataInstance()->GetLong(PRIM_CYLINDER_HEIGHT_SEGMENTS), 1);

    // The core's orientation code, then the host's (y and z exchanged).
    const std::pair<int, LONG> orientations[] = {{0, 0}, {1, 1}, {2, 4}, {3, 5}, {4, 2}, {5, 3}, {7, 3}, {-1, 3}};
    // Exchanging y and z swaps the pairs 2, 3 and 4, 5: core 2 becomes host 4 and core 4 becomes
    // host 2. Codes outside 0 to 5, here 7 and -1, give 3, the same as core 5.
    for (const auto& k : orientations) {
        BaseObject* plane = loader.objects.at(loader.createPlane("P", moved, k.first, 1.5, 3));
        EXPECT_EQ(plane->GetType(), OBJECT_SINGLEPOLY);
        const BaseContainer* bc = plane->GetDataInstance();
        EXPECT_EQ(bc->GetLong(1300), k.second) << k.first;
        EXPECT_FLOAT_EQ(bc->GetReal(1270), 1.5f);
        EXPECT_FLOAT_EQ(bc->GetReal(1271), 1.5f);
        EXPECT_FLOAT_EQ(bc->GetReal(1272), 3.0f);
        // The type and the default of 9 together show that a real 0 is stored; a missing entry
        // would return the 9.
        EXPECT_EQ(bc->GetData(1273).GetType(), DA_REAL);
        EXPECT_EQ(bc->GetReal(1273, 9.0f), 0.0f);
        EXPECT_EQ(plane->GetTag(TAG_PHONG), nullptr);
    }

    // Segments, then the rings (1162) and the segments around (1163) of the disc.
    const std::tuple<int, LONG, LONG> disks[] = {{5, 3, 10}, {8, 4, 13}, {-2, 0, 3}, {-3, -1, 2}};
    // The rows fit (segments + 1) / 2 rings, divided towards zero, and segments + 5 around: 8
    // gives 9 / 2 = 4 and 13. No lower bound applies, so -3 gives -2 / 2 = -1 and 2.
    for (const auto& k : disks) {
        BaseObject* disk = loader.objects.at(loader.createDisk("D", moved, 0.75, std::get<0>(k)));
        EXPECT_EQ(disk->GetType(), OBJECT_DISC);
        const BaseContainer* bc = disk->GetDataInstance();
        EXPECT_EQ(bc->GetLong(1162), std::get<1>(k)) << std::get<0>(k);
        EXPECT_EQ(bc->GetLong(1163), std::get<2>(k)) << std::get<0>(k);
        EXPECT_FLOAT_EQ(bc->GetReal(1161), 0.75f);
        EXPECT_EQ(bc->GetReal(1160, 9.0f), 0.0f);
        EXPECT_TRUE(nearHostVector(disk->GetMl().off, Vector(1, 3, 2), 1e-5));
    }
}

TEST_F(HostBuilder, CircleOrNSideBySegmentsAndSetting) {
    {
        C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
        EXPECT_EQ(loader.createCircle("C", mt::Matrix(), 1.0, 8), "");  // needs the settings
        EXPECT_TRUE(loader.objects.empty());
    }
    struct Case {
        LONG setting;
        int segments;
        LONG type;
        LONG count;  // 1003 of a circle, 2131 of an n-side
    };
    // With setting 1 a multiple of four makes a circle whose count is a quarter less one: 8 / 4 -
    // 1 = 1 and 16 / 4 - 1 = 3, with 0 as the least, so -8 gives 0. Other counts make an n-side,
    // which has at least 3 sides. Setting 2 makes a circle from 6 as well, where 1.5 - 1 = 0.5 is
    // rounded up to 1. The largest int becomes 2^31 as a float, and a quarter of that less one is
    // 536870911.
    const Case cases[] = {
        {1, 8, OBJECT_CIRCLE, 1}, {1, 16, OBJECT_CIRCLE, 3}, {1, 4, OBJECT_CIRCLE, 0},
        {1, 6, OBJECT_NSIDE, 6},  {2, 6, OBJECT_CIRCLE, 1},  // 0.5 goes up
        {1, 2, OBJECT_NSIDE, 3},  {1, 0, OBJECT_CIRCLE, 0},  {1, -8, OBJECT_CIRCLE, 0},
        {0, 7, OBJECT_NSIDE, 7},  {2, 2, OBJECT_CIRCLE, 0},
        // Counts near the largest int are multiples of four as floats; 2^24 + 2 is not.
        {1, 2147483647, OBJECT_CIRCLE, 536870911}, {0, 2147483646, OBJECT_CIRCLE, 536870911},
        {1, 16777218, OBJECT_NSIDE, 16777218},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "setting " << k.setting << ", " << k.segments << " segments");
        BaseContainer settings = circleSettings(k.setting);
        C4dSylLoader loader(Filename("a.syl"), doc, 0, &settings);
        BaseObject* op = loader.objects.at(loader.createCircle("C", mt::Matrix(), 2.5, k.segments));
        ASSERT_EQ(op->GetType(), k.type);
        const BaseContainer* bc = op->GetDataInstance();
        // The defaults passed to the getters here, -1 and true, differ from the values expected,
        // so the checks pass when the entries have really been written.
        EXPECT_EQ(bc->GetLong(2300, -1), 0);
        EXPECT_EQ(op->GetTag(TAG_PHONG), nullptr);
        if (k.type == OBJECT_CIRCLE) {
            EXPECT_EQ(bc->GetLong(1003), k.count);
            EXPECT_EQ(bc->GetLong(1001), 2);
            EXPECT_FLOAT_EQ(bc->GetReal(2012), 2.5f);
            EXPECT_FALSE(bc->GetBool(2010, true));
            EXPECT_FALSE(bc->GetBool(2011, true));
        } else {
            EXPECT_EQ(bc->GetLong(2131), k.count);
            EXPECT_FLOAT_EQ(bc->GetReal(2130), 2.5f);
            EXPECT_FALSE(bc->GetBool(2132, true));
        }
    }
}

TEST_F(HostBuilder, CircleIsTurnedAQuarterAboutYBeforeItsPlacement) {
    BaseContainer settings = circleSettings(1);
    C4dSylLoader loader(Filename("a.syl"), doc, 0, &settings);
    mt::Matrix moved;
    mt::setOrigin(moved, mt::Point{1, 2, 3});
    BaseObject* op = loader.objects.at(loader.createCircle("C", moved, 1.0, 8));
    // The core turn by -90 degrees about y takes core x to core +z and core z to core -x; in the
    // host's axes (y and z exchanged) host x goes to host y, host y to host -x.
    const Matrix m = op->GetMl();
    // Worked through: the origin lands at host (1, 3, 2). Host x turns into host y, giving (1, 4,
    // 2); host y turns into host -x, giving (0, 3, 2); host z is the axis of the turn and stays,
    // giving (1, 3, 3).
    EXPECT_NEAR(Len(m * Vector(1, 0, 0) - Vector(1, 4, 2)), 0.0f, 1e-5);
    EXPECT_NEAR(Len(m * Vector(0, 1, 0) - Vector(0, 3, 2)), 0.0f, 1e-5);
    EXPECT_NEAR(Len(m * Vector(0, 0, 1) - Vector(1, 3, 3)), 0.0f, 1e-5);
}

TEST_F(HostBuilder, ArcTakesRadiusEndStartAndAHeightAlongHostY) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    // The arguments are the radius, the end, the start and the height, so 1.5 goes to 2006 and 0.5
    // to 2005. The height becomes the y offset of the placement, whose x axis stays unturned.
    BaseObject* arc = loader.objects.at(loader.createArc("A", 2.0, 1.5, 0.5, 3.0));
    EXPECT_EQ(arc->GetType(), OBJECT_ARC);
    const BaseContainer* bc = arc->GetDataInstance();
    EXPECT_FLOAT_EQ(bc->GetReal(2001), 2.0f);
    EXPECT_FLOAT_EQ(bc->GetReal(2006), 1.5f);
    EXPECT_FLOAT_EQ(bc->GetReal(2005), 0.5f);
    EXPECT_EQ(bc->GetLong(2000, -1), 0);
    EXPECT_EQ(arc->GetMl().off, Vector(0, 3, 0));
    EXPECT_EQ(arc->GetMl().v1, Vector(1, 0, 0));
    EXPECT_EQ(arc->GetTag(TAG_PHONG), nullptr);
}

// Two segments: an open one of three points and a closed one of two.
sy::SplineData twoSegments() {
    return makeSpline({{{{0.0, {0, 0, 0}}, {0.5, {1, 0, 0}}, {1.0, {1, 1, 0}}}, false},
                       {{{0.0, {0, 0, 5}}, {1.0, {0, 2, 5}}}, true}});
}

TEST_F(HostBuilder, SplineBakedOrPlacedWithItsSegmentsAndKind) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    mt::Matrix moved;
    mt::setOrigin(moved, mt::Point{1, 2, 3});
    const sy::SplineData spline = twoSegments();
    // Baking works the placement into the points and leaves the object at the origin, while
    // placing keeps the points as given and moves the object. Either way a point ends at the same
    // spot, such as (1, 0, 1) + (1, 3, 2) = (2, 3, 3).
    for (bool bake : {false, true}) {
        SCOPED_TRACE(bake ? "baked" : "placed");
        SplineObject* op = ToSpline(loader.objects.at(loader.createSpline("S", bake, moved, sy::SPLINE_LINEAR, 8u,
                                                                           spline)));
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->GetSplineType(), 0);
        ASSERT_EQ(op->GetPointCount(), 5);
        // Core (1, 1, 0) is host (1, 0, 1); moved by core (1, 2, 3), host (1, 3, 2).
        const Vector shift = bake ? Vector(1, 3, 2) : Vector(0, 0, 0);
        EXPECT_EQ(op->GetPointR()[2], Vector(1, 0, 1) + shift);
        // Point 4 is the second point of the second segment, as the points lie in one array,
        // segment after segment. Core (0, 2, 5) is host (0, 5, 2).
        EXPECT_EQ(op->GetPointR()[4], Vector(0, 5, 2) + shift);
        EXPECT_TRUE(nearHostVector(op->GetMl().off, bake ? Vector(0, 0, 0) : Vector(1, 3, 2), 1e-5));
        ASSERT_EQ(op->GetSegmentCount(), 2);
        EXPECT_EQ(op->GetSegmentR()[0].cnt, 3);
        EXPECT_EQ(op->GetSegmentR()[0].closed, 0);
        EXPECT_EQ(op->GetSegmentR()[1].cnt, 2);
        EXPECT_NE(op->GetSegmentR()[1].closed, 0);
        const BaseContainer* bc = op->GetDataInstance();
        // The container has one closed flag for the whole spline, and it follows the first segment
        // even though the second is closed; the state of each segment is in the segment array.
        EXPECT_FALSE(bc->GetBool(1002, true));  // the first segment is open
        // A linear spline writes no subdivision.
        EXPECT_EQ(bc->GetData(1001).GetType(), DA_NIL);
        EXPECT_EQ(bc->GetData(1003).GetType(), DA_NIL);
        EXPECT_GT(op->GetDirty(DIRTY_DATA), 0u);  // sent its update
    }

    SplineObject* cubic = ToSpline(loader.objects.at(loader.createSpline("S", false, moved, sy::SPLINE_CUBIC, 8u,
                                                                          spline)));
    ASSERT_NE(cubic, nullptr);
    EXPECT_EQ(cubic->GetSplineType(), 1);
    // For a cubic spline the 8 passed to createSpline is stored in 1003, the entry the linear one
    // left empty.
    EXPECT_EQ(cubic->GetDataInstance()->GetLong(1001), 1);
    EXPECT_EQ(cubic->GetDataInstance()->GetLong(1003), 8);

    sy::SplineData closed;
    ASSERT_TRUE(closed.circle(1.0, 6));
    SplineObject* ring = ToSpline(loader.objects.at(loader.createSpline("R", false, moved, sy::SPLINE_LINEAR, 0u,
                                                                         closed)));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->GetDataInstance()->GetBool(1002));
    // Closing adds no repeated point: a circle of 6 has 6 points.
    EXPECT_EQ(ring->GetPointCount(), 6);

    // Points that cannot be had: no spline, no name.
    const size_t before = loader.objects.size();
    standin::failNext(standin::AllocKind::RESIZE);
    EXPECT_EQ(loader.createSpline("F", false, moved, sy::SPLINE_LINEAR, 0u, spline), "");
    EXPECT_EQ(loader.objects.size(), before);
}

TEST_F(HostBuilder, MeshBecomesAPolygonObjectWithItsSelectionsUVsAndSmoothing) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    sy::MeshData mesh;
    ASSERT_TRUE(mesh.init(4, 2));
    const mt::Point corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 2}};
    for (unsigned i = 0; i < 4; ++i) mesh.setPoint(i, corners[i]);
    sy::Polygon quad{0, 1, 2, 3, 1};
    // The triangle repeats its third index, and its material -1 keeps it out of the selection
    // tags. The quadrangle above has material 1.
    sy::Polygon triangle{0, 1, 3, 3, -1};
    mesh.setPolygon(0, quad);
    mesh.setPolygon(1, triangle);
    mesh.setTexturePolygon(0, {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.25, 0}, {0, 0.25, 0}});
    mt::Matrix moved;
    mt::setOrigin(moved, mt::Point{1, 2, 3});

    // The flag after the name hides the object and the last one asks for smoothing; the second
    // mesh further down turns both around.
    PolygonObject* op = ToPoly(loader.objects.at(loader.createMesh("M", false, moved, mesh, true)));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(nameOf(op), "M");
    ASSERT_EQ(op->GetPointCount(), 4);
    ASSERT_EQ(op->GetPolygonCount(), 2);
    EXPECT_EQ(op->GetPointR()[2], Vector(1, 0, 1));  // y and z exchanged
    EXPECT_EQ(op->GetPointR()[3], Vector(0, 2, 0));
    EXPECT_TRUE(nearHostVector(op->GetMl().off, Vector(1, 3, 2), 1e-5));
    EXPECT_EQ(op->GetEditorMode(), MODE_UNDEF);
    EXPECT_EQ(op->GetRenderMode(), MODE_UNDEF);
    ASSERT_NE(op->GetTag(TAG_PHONG), nullptr);
    EXPECT_TRUE(op->GetTag(TAG_PHONG)->GetDataInstance()->GetBool(1001));
    const auto* uvw = static_cast<UVWTag*>(op->GetTag(TAG_UVW));
    ASSERT_NE(uvw, nullptr);
    EXPECT_FLOAT_EQ(uvw->Get(0).c.x, 0.5f);
    EXPECT_FLOAT_EQ(uvw->Get(0).c.y, 0.25f);
    // The material id 1 is the selection "1", holding the quadrangle alone.
    auto* selection = static_cast<SelectionTag*>(op->GetTag(TAG_POLYGONSELECTION));
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(ToStdString(selection->GetName()), "1");
    EXPECT_TRUE(selection->GetBaseSelect()->IsSelected(0));
    EXPECT_FALSE(selection->GetBaseSelect()->IsSelected(1));

    PolygonObject* hidden = ToPoly(loader.objects.at(loader.createMesh("M", true, moved, mesh, false)));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(hidden->GetRenderMode(), MODE_OFF);
    EXPECT_EQ(hidden->GetTag(TAG_PHONG), nullptr);

    // No polygon object to be had: no name.
    standin::failNext(standin::AllocKind::OBJECT);
    EXPECT_EQ(loader.createMesh("E", false, moved, mesh, true), "");
    EXPECT_EQ(loader.objects.count("E"), 0u);
}

// A lattice of b per axis: the patch point count picks the grid, the unit patch box becomes the
// box around the origin, and the params place it like any component.
TEST_F(HostBuilder, ALatticeStandsForTheHyperPatchWithTheParamsPlacement) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    struct Case {
        size_t points;
        LONG b;
    };
    // 8, 27, 64 and 125 are the cubes of 2 to 5 and give that many lattice points per axis. 10 is
    // no cube and falls back to 4, which makes 64 lattice points, more than the patch can supply.
    for (const Case& c : {Case{8, 2}, Case{27, 3}, Case{64, 4}, Case{125, 5}, Case{10, 4}}) {
        // The corners (0, 0, 0) and (1, 1, 1) of the unit box first and last; the rest in between.
        std::vector<mt::Point> patch(c.points, mt::Point{0.5, 0.5, 0.5});
        patch.front() = {0, 0, 0};
        patch.back() = {1, 1, 1};
        sy::ComponentParams p = params("Warp");
        mt::setOrigin(p.matrix, mt::Point{1, 2, 3});
        // An existence that starts late makes the common creation step add a display tag, which
        // the last check of the loop looks for.
        p.existenceStart = 0.5;
        const std::string key = loader.createFFD(p, patch);
        ASSERT_FALSE(key.empty()) << c.points;
        auto* ffd = dynamic_cast<PointObject*>(loader.objects.at(key));
        ASSERT_NE(ffd, nullptr);
        EXPECT_EQ(ffd->GetType(), OBJECT_FFD);
        EXPECT_EQ(nameOf(ffd), "Warp");
        EXPECT_EQ(ffd->GetPointCount(), c.b * c.b * c.b) << c.points;
        for (LONG id : {FFDOBJECT_SUBX, FFDOBJECT_SUBY, FFDOBJECT_SUBZ}) EXPECT_EQ(ffd->GetDataInstance()->GetLong(id), c.b);
        EXPECT_EQ(ffd->GetDataInstance()->GetVector(FFDOBJECT_SIZE), Vector(1, 1, 1));
        // The unit box from 0 to 1 is centred on the origin, so half its size comes off each
        // coordinate and (0, 0, 0) turns into -0.5 on each axis.
        EXPECT_EQ(ffd->GetPointR()[0], Vector(-0.5f, -0.5f, -0.5f));
        // The last host point takes the last patch point, or its regular place when the patch
        // has too few.
        EXPECT_EQ(ffd->GetPointR()[c.b * c.b * c.b - 1], Vector(0.5f, 0.5f, 0.5f)) << c.points;
        // Core (1, 2, 3) is host (1, 3, 2).
        EXPECT_TRUE(nearHostVector(ffd->GetMl().off, Vector(1, 3, 2), 1e-6));
        EXPECT_NE(ffd->GetTag(TAG_DISPLAY), nullptr);
    }
    // A lattice whose points cannot be made is not kept.
    standin::failNext(standin::AllocKind::RESIZE);
    const size_t before = loader.objects.size();
    EXPECT_EQ(loader.createFFD(params("Warp"), std::vector<mt::Point>(8)), "");
    EXPECT_EQ(loader.objects.size(), before);
    C4dSylLoader homeless(Filename("a.syl"), nullptr, 0, nullptr);
    EXPECT_EQ(homeless.createFFD(params("Warp"), std::vector<mt::Point>(8)), "");
}

sy::SylMaterial gold() {
    sy::SylMaterial m;
    m.name = "Bead_gold";
    m.diffuse = {0.8f, 0.6f, 0.1f};
    m.specular = {1.0f, 1.0f, 1.0f};
    return m;
}

TEST_F(HostBuilder, AMaterialGoesOnTheWholeObjectWhenMaterialsAreAskedFor) {
    BaseContainer settings;
    C4dSylLoader objectsOnly(Filename("a.syl"), doc, SCENEFILTER_OBJECTS, &settings);
    const std::string bead = objectsOnly.createNull(params("Bead"));
    // With objects alone asked for, the call returns true and makes nothing: a skipped material is
    // no error, but neither a material nor a texture tag appears.
    EXPECT_TRUE(objectsOnly.addMaterial(bead, gold(), mt::Vector{2, 3, 1}, mt::Vector{0.25, 0.5, 0}, 1));
    EXPECT_EQ(doc->GetFirstMaterial(), nullptr);
    EXPECT_EQ(objectsOnly.objects.at(bead)->GetTag(TAG_TEXTURE), nullptr);

    C4dSylLoader loader(Filename("a.syl"), doc, SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS, &settings);
    const std::string key = loader.createNull(params("Bead"));
    // The first vector sets the lengths of the texture and the second its offset: 2 and 3 arrive
    // in the two length entries of the tag, and 0.5 in the y offset.
    ASSERT_TRUE(loader.addMaterial(key, gold(), mt::Vector{2, 3, 1}, mt::Vector{0.25, 0.5, 0}, 1));
    BaseMaterial* mat = doc->GetFirstMaterial();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(ToStdString(mat->GetName()), "Bead_gold");
    EXPECT_EQ(mat->GetNext(), nullptr);
    auto* tag = static_cast<TextureTag*>(loader.objects.at(key)->GetTag(TAG_TEXTURE));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetMaterial(), mat);
    const BaseContainer* bc = tag->GetDataInstance();
    EXPECT_EQ(ToStdString(bc->GetString(TEXTURETAG_RESTRICTION)), "");  // the whole object
    EXPECT_FLOAT_EQ(bc->GetReal(TEXTURETAG_OFFSETY), 0.5f);
    EXPECT_FLOAT_EQ(bc->GetReal(TEXTURETAG_LENGTHX), 2.0f);
    EXPECT_FLOAT_EQ(bc->GetReal(TEXTURETAG_LENGTHY), 3.0f);

    // Refused without an object of the name, without settings or without a document: nothing made.
    EXPECT_FALSE(loader.addMaterial("nobody", gold(), mt::Vector{1, 1, 1}, mt::Vector{}, 0));
    C4dSylLoader unset(Filename("a.syl"), doc, SCENEFILTER_MATERIALS, nullptr);
    const std::string other = unset.createNull(params("Other"));
    EXPECT_FALSE(unset.addMaterial(other, gold(), mt::Vector{1, 1, 1}, mt::Vector{}, 0));
    C4dSylLoader homeless(Filename("a.syl"), nullptr, SCENEFILTER_MATERIALS, &settings);
    EXPECT_FALSE(homeless.addMaterial("Bead", gold(), mt::Vector{1, 1, 1}, mt::Vector{}, 0));
    // The one material from the accepted call is still the last in the list, so none of the
    // refused calls has added another.
    EXPECT_EQ(doc->GetFirstMaterial()->GetNext(), nullptr);
    EXPECT_EQ(unset.objects.at(other)->GetTag(TAG_TEXTURE), nullptr);
    // The nulls were never linked: the builders free them with their tags.
}

TEST_F(HostBuilder, TheBackgroundIsOnlyReported) {
    C4dSylLoader homeless(Filename("a.syl"), nullptr, 0, nullptr);
    // Without a document the call fails and prints nothing. With one it returns true and prints a
    // single line with the three components as given.
    EXPECT_FALSE(homeless.setBackgroundColor(mt::Color{0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(standin::consoleLines().empty());
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    EXPECT_TRUE(loader.setBackgroundColor(mt::Color{0.5f, 0.25f, 1.0f}));
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_EQ(standin::consoleLines().back(), "Background : (0.5, 0.25, 1)");
}


// A Branch turns its profile by -90 degrees about x, out of the host's x-y plane where circles
// lie. A spline made from a scene's points lies in the core's x-y plane, the host's x-z plane,
// so as a profile it is turned back by +90 degrees first: after the Branch's turn its points are
// where the scene put them. A circle keeps its placement.
TEST_F(HostComponents, ASplineProfileIsTurnedIntoThePlaneTheBranchTakesProfilesFrom) {
    BaseContainer settings = circleSettings(1);
    C4dSylLoader loader(Filename("a.syl"), doc, 0, &settings);
    // The middle point is off the line between the ends, so a turn about x moves it; the two ends
    // lie on the x axis and would show nothing.
    const sy::SplineData area = makeSpline({{{{0.0, {0.5, 0, 0}}, {0.5, {0, 0.15, 0}}, {1.0, {-0.5, 0, 0}}}, false}});
    const std::string spline = loader.createSpline("A", true, mt::Matrix(), sy::SPLINE_LINEAR, 0u, area);
    const std::string circle = loader.createCircle("C", mt::Matrix(), 1.0, 8);
    const Matrix circlePlacement = loader.objects.at(circle)->GetMl();
    const std::string swept = branch(loader, spline, loader.createNull(params("P")), false);
    const std::string tube = branch(loader, circle, loader.createNull(params("P")), false);
    ASSERT_NE(swept, "");
    ASSERT_NE(tube, "");

    SplineObject* op = ToSpline(loader.objects.at(spline));
    ASSERT_NE(op, nullptr);
    // Core (0, 0.15, 0) is host (0, 0, 0.15): in the host's x-y plane under the Branch, and
    // back in place after the Branch's own turn.
    const Vector bend = op->GetPointR()[1];
    // The turn goes into the placement of the spline, and its points stay as they were.
    EXPECT_EQ(bend, Vector(0, 0, 0.15f));
    EXPECT_NEAR((op->GetMl() * bend).z, 0.0f, 1e-6);
    // Either direction of the quarter turn passes here, hence the absolute value. The next check
    // settles the sign, because the Branch's turn of -90 degrees brings the point back from +90
    // and not from -90.
    EXPECT_NEAR(std::fabs((op->GetMl() * bend).y), 0.15f, 1e-6);
    EXPECT_TRUE(nearHostVector(MatrixRotX(-HOST_HALF_PI) * op->GetMl() * bend, bend, 1e-6));
    const Matrix kept = loader.objects.at(circle)->GetMl();
    for (const Vector& v : {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)})
        EXPECT_TRUE(nearHostVector(kept * v, circlePlacement * v, 0.0f));
    ASSERT_TRUE(loader.insertUnder(swept, ""));
    ASSERT_TRUE(loader.insertUnder(tube, ""));
}

}  // namespace

namespace {

// A camera over a cylinder, a disk, a square and a tube of 6 points, each its own struct.
const char* PRIMITIVE_SCENE =
    "Version 0.93\nModel {\n"
    "Struct {\nName \"Cam\"\nExistence 0, 1, \"id\", 0, 1\nChildren {\n\"Can\"\n\"Plate\"\n\"Tile\"\n\"Pipe\"\n}\n"
    "Camera {\n}\n}\n"
    "Struct {\nName \"Can\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Cylinder\"\nResolution 8\n}\n}\n"
    "Struct {\nName \"Plate\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Circle\"\nResolution 5\n}\n}\n"
    "Struct {\nName \"Tile\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Square\"\nResolution 2\n}\n}\n"
    "Struct {\nName \"Pipe\"\nExistence 0, 1, \"id\", 0, 1\nPrimitive {\nType \"Tube\"\nPoints 6\n}\n}\n"
    "}\n";

TEST_F(HostBuilder, ASceneOfPrimitivesImportsAsHostPrimitivesThatEvaluate) {
    const std::string path = ::testing::TempDir() + "hostPrimitives.syl";
    // The stream is a temporary that closes at the end of the statement, so the scene is
    // completely written before load reads it.
    std::ofstream(path, std::ios::binary) << PRIMITIVE_SCENE;
    BaseContainer settings;
    settings.SetReal(sy::IMPORT_SCALE, 100.0f);
    settings.SetLong(2005, 1);
    C4dParameterSet bound;
    // bound is set up on the same container the builder gets, so both work with the scale and
    // setting 2005 written above.
    bound.InitContainer(&settings, doc);
    C4dSylLoader loader(Filename(path.c_str()), doc, 0, &settings);
    ASSERT_TRUE(loader.load(bound, path));

    const BaseObject* cam = doc->GetFirstObject();
    ASSERT_NE(cam, nullptr);
    // Each struct a null holding its primitive, of the type the primitive asks for.
    std::map<std::string, const BaseObject*> primitives;
    // The structs are children of the camera's object, and each holds its primitive as first
    // child. A struct without one is passed over here and then missed by the count below.
    for (const BaseObject* group = cam->GetDown(); group; group = group->GetNext())
        if (const BaseObject* primitive = group->GetDown()) primitives[nameOf(primitive)] = primitive;
    // The names join the struct's name and the primitive's type. The tube has 6 points, no
    // multiple of four, so with setting 2005 at 1 it comes out as an n-side.
    const std::pair<const char*, LONG> expected[] = {
        {"Can_Cylinder", OBJECT_CYLINDER}, {"Plate_Circle", OBJECT_DISC}, {"Tile_Square", OBJECT_SINGLEPOLY},
        {"Pipe_Tube", OBJECT_NSIDE}};
    ASSERT_EQ(primitives.size(), 4u);
    for (const auto& e : expected) {
        // The presence is asserted first, because operator[] would add a null entry for a missing
        // name and the next line would read through it.
        ASSERT_EQ(primitives.count(e.first), 1u) << e.first;
        EXPECT_EQ(primitives[e.first]->GetType(), e.second) << e.first;
    }
    // Sized by the import scale: the cylinder 50 wide and 100 high, the disc of radius 50 in 3
    // rings of 10, the square 100 a side facing +y, the tube's hexagon of radius 50.
    const BaseContainer* can = primitives["Can_Cylinder"]->GetDataInstance();
    EXPECT_FLOAT_EQ(can->GetReal(PRIM_CYLINDER_RADIUS), 50.0f);
    EXPECT_FLOAT_EQ(can->GetReal(PRIM_CYLINDER_HEIGHT), 100.0f);
    const BaseContainer* plate = primitives["Plate_Circle"]->GetDataInstance();
    EXPECT_FLOAT_EQ(plate->GetReal(PRIM_DISC_OUTER_RADIUS), 50.0f);
    // Resolution 5 gives 3 rings and 10 segments around, as in the disk test: (5 + 1) / 2 and 5 +
    // 5.
    EXPECT_EQ(plate->GetLong(PRIM_DISC_RING_SEGMENTS), 3);
    EXPECT_EQ(plate->GetLong(PRIM_DISC_ROTATION_SEGMENTS), 10);
    const BaseContainer* tile = primitives["Tile_Square"]->GetDataInstance();
    EXPECT_EQ(tile->GetLong(PRIM_SINGLEPOLY_ORIENTATION), 2);
    EXPECT_FLOAT_EQ(tile->GetReal(PRIM_SINGLEPOLY_WIDTH), 100.0f);
    const BaseContainer* pipe = primitives["Pipe_Tube"]->GetDataInstance();
    EXPECT_EQ(pipe->GetLong(PRIM_NSIDE_SIDES), 6);
    EXPECT_FLOAT_EQ(pipe->GetReal(PRIM_NSIDE_RADIUS), 50.0f);

    // Converted, the solids are polygon objects; the hexagon stays a spline.
    ModelingCommandData cd;
    cd.doc = doc;
    // The command runs on the camera's object and converts the tree below it, and the result keeps
    // the levels: groups below the root and solids below the groups.
    cd.op = doc->GetFirstObject();
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, cd));
    ASSERT_NE(cd.result, nullptr);
    std::map<std::string, LONG> polygons;
    // Two levels are walked, the groups and then what they hold. The cast leaves out the hexagon,
    // which is why three names are expected and not four.
    for (const BaseObject* g = cd.result->GetDown(); g; g = g->GetNext())
        for (const BaseObject* p = g->GetDown(); p; p = p->GetNext())
            if (const auto* poly = dynamic_cast<const PolygonObject*>(p)) polygons[nameOf(p)] = poly->GetPolygonCount();
    // The cylinder 8 around and 8 along with two caps of 8; the disc a fan of 10 and two rings
    // of 10 quadrangles; the square one quadrangle.
    EXPECT_EQ(polygons, (std::map<std::string, LONG>{
                            {"Can_Cylinder", 8 * 8 + 2 * 8}, {"Plate_Circle", 3 * 10}, {"Tile_Square", 1}}));
    // The result is a tree of its own outside the document, so it has to be freed here.
    BaseObject::Free(cd.result);
}

}  // namespace
