// The host object builder: unique names, linking (first at the top, instances for a second
// link, no object below itself), the document's time range, the common creation step, the line
// of a registered spline, and objects never linked freed with the builder.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cinemaPlugin/c4dSylLoader.h"
#include "cinemaPlugin/hostText.h"
#include "host/geometry/splineObject.h"
#include "host/nodes/baseDocument.h"
#include "host/values/hostIds.h"
#include "tests/support/standinFixture.h"

namespace {

class HostBuilder : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    static sy::ComponentParams params(const std::string& name) { return sy::systemParams(name); }
    BaseDocument* doc = nullptr;
};

std::string nameOf(const BaseObject* op) { return op ? ToStdString(op->GetName()) : "<none>"; }

TEST_F(HostBuilder, RepeatedNamesGetNumberedKeysAndKeepTheirOwnName) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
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
    mt::setOrigin(hidden.matrix, mt::Point{1, 2, 3});
    const std::string c = loader.createNull(hidden);
    const std::string d = loader.createNull(params("D"));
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
    EXPECT_EQ(loader.inserted.count("none"), 0u);
}

TEST_F(HostBuilder, RefusesAnObjectBelowItself) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string a = loader.createNull(params("A"));
    const std::string b = loader.createNull(params("B"));
    ASSERT_TRUE(loader.insertUnder(b, a));
    EXPECT_FALSE(loader.insertUnder(a, a));
    EXPECT_FALSE(loader.insertUnder(a, b));
    EXPECT_EQ(loader.objects.at(a)->GetUp(), nullptr);
    EXPECT_EQ(loader.inserted.count(a), 0u);
    // A itself was never linked: it and B below it go with the builder.
}

TEST_F(HostBuilder, WithoutADocumentNothingIsMadeOrLinkedAtTheTop) {
    C4dSylLoader loader(Filename("a.syl"), nullptr, 0, nullptr);
    EXPECT_EQ(loader.createNull(params("A")), "");
    EXPECT_TRUE(loader.objects.empty());
    EXPECT_FALSE(loader.setNFrames(30));
}

TEST_F(HostBuilder, DisplayTagExactlyWhenExistenceIsNotTheWholeRange) {
    struct Case {
        double start, end;
        bool tagged;
    };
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
    EXPECT_NEAR(phong->GetDataInstance()->GetReal(1002), 89.0 * 3.14159265358979 / 180.0, 1e-5);
}

TEST_F(HostBuilder, FrameCountEndsTheTimeRangeOnAWholeFrame) {
    // frames, fps, last frame: 100 / 30 s = 3.333 s, 99.99 frames, down to 99.
    struct Case {
        int frames;
        LONG fps;
        double last;
    };
    const Case cases[] = {{90, 30, 90}, {100, 30, 99}, {1, 30, 0}, {50, 25, 50}};
    for (const Case& k : cases) {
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
    spline->GetPointW()[0] = Vector(0, 1, 0);
    spline->GetPointW()[1] = Vector(0, 1, 0);
    Matrix ml;
    ml.off = Vector(10, 0, 0);
    spline->SetMl(ml);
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
    EXPECT_EQ(loader.getObject(n), nullptr);
    EXPECT_EQ(loader.getObject("none"), nullptr);
}

TEST_F(HostBuilder, FreeingAnObjectLetsGoOfTheNamesBelowIt) {
    C4dSylLoader loader(Filename("a.syl"), doc, 0, nullptr);
    const std::string a = loader.createNull(params("A"));
    const std::string b = loader.createNull(params("B"));
    const std::string c = loader.createNull(params("C"));
    ASSERT_TRUE(loader.insertUnder(b, a));
    EXPECT_TRUE(loader.freeObject(a));
    EXPECT_FALSE(loader.freeObject(a));
    EXPECT_EQ(loader.objects.count(a), 0u);
    EXPECT_EQ(loader.objects.count(b), 0u);
    EXPECT_FALSE(loader.insertUnder(b, c));
    ASSERT_TRUE(loader.insertUnder(c, ""));
    EXPECT_EQ(doc->GetFirstObject(), loader.objects.at(c));
}

}  // namespace
