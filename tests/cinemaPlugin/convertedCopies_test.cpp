// Merging along links converts a Variation of plain children once per choice, and a fan of
// them once, reusing those copies; the result must be the one converting at every link gives,
// and any template that may read more of the link must still be converted at every link.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/hierarchyWalk.h"
#include "cinemaPlugin/swardoTagData.h"
#include "cinemaPlugin/sylvoIds.h"
#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/hydra.h"
#include "core/components/variation.h"
#include "core/foundation/baseMatrix.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/uvwTag.h"
#include "host/standin/failureInjection.h"
#include "host/values/hostIds.h"
#include "tests/support/hostCubes.h"
#include "tests/support/objectPlugins.h"

namespace {

// A valid link at core (10 i, 0, 0), turned a little more at each index, so that copies merged
// at the wrong link would land elsewhere.
sy::Link linkAt(int index) {
    sy::Link link;
    link.matrix = mt::translation(mt::Vector{10.0 * index, 0.0, 0.0}) * mt::rotationAbout({0, 0, 1}, 0.3 * index);
    link.valid = true;
    link.linkIndex = index;
    link.linkValue = 0.25 * index;
    return link;
}

std::vector<sy::LinkSegment> segmentOf(const std::vector<int>& indices) {
    sy::LinkSegment s;
    s.type = sy::LINK_NODES;
    for (int i : indices) s.links.push_back(linkAt(i));
    return {s};
}

// Everything of a merged result that a copy at the wrong place or of the wrong child would
// change: each polygon object's name, points, polygons and UVW coordinates, in order.
std::string contents(BaseObject* top) {
    std::string out;
    forHierarchy(top, [&out](BaseObject* o) {
        PolygonObject* poly = ToPoly(o);
        if (!poly) return;
        out += standin::text(o->GetName()) + ":";
        const Vector* p = poly->GetPointR();
        for (LONG i = 0; i < poly->GetPointCount(); ++i)
            out += std::to_string(p[i].x) + "," + std::to_string(p[i].y) + "," + std::to_string(p[i].z) + ";";
        const CPolygon* q = poly->GetPolygonR();
        for (LONG i = 0; i < poly->GetPolygonCount(); ++i)
            out += std::to_string(q[i].a) + " " + std::to_string(q[i].b) + " " + std::to_string(q[i].c) + " " +
                   std::to_string(q[i].d) + ";";
        if (auto* uvw = static_cast<UVWTag*>(poly->GetTag(TAG_UVW))) {
            for (LONG i = 0; i < uvw->GetDataCount(); ++i) {
                const UVWStruct s = uvw->Get(i);
                out += std::to_string(s.a.x + 2 * s.b.y + 3 * s.c.x + 4 * s.d.y) + ";";
            }
        }
        out += "\n";
    });
    return out;
}

class CopiesByChoice : public WithObjectPlugins {
protected:
    void SetUp() override {
        WithObjectPlugins::SetUp();
        ASSERT_TRUE(RegisterSwardoTag());
        hh = std::make_unique<HierarchyHelp>(doc, 1.0f, nullptr);
    }

    // A Variation in the cyclic mode holding a small cube and a plane (a quad of 4 points).
    BaseObject* variationOfPlainChildren() {
        BaseObject* variation = BaseObject::Alloc(SYLVO_ID_VARIATION);
        variation->SetName(String("Variation"));
        variation->GetDataInstance()->SetLong(sy::VARIATION_MODE, sy::VARIATION_CYCLIC);
        makeCube("cube", 2.0f)->InsertUnderLast(variation);
        BaseObject* plane = BaseObject::Alloc(OBJECT_PLANE);
        plane->SetName(String("plane"));
        plane->InsertUnderLast(variation);
        return variation;
    }

    // A Hydra of four arms, merging, holding child.
    BaseObject* fanOf(BaseObject* child) {
        BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
        hydra->SetName(String("fan"));
        hydra->GetDataInstance()->SetReal(sy::PARAM_ELEMENT_COUNT, 4.0f);
        child->InsertUnder(hydra);
        return hydra;
    }

    // The merge of copies of made() at the links, in one placement, and the conversions it asked
    // the host for.
    std::string mergedOnce(const std::function<BaseObject*()>& made, const std::vector<int>& indices,
                           long& conversions) {
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        const long before = standin::allocationCalls(standin::AllocKind::COMMAND);
        EXPECT_EQ(base.MergeObjectsAlongLinks(nullptr, hh.get(), result, segmentOf(indices), sy::LINK_NODES, made(), Matrix(),
                                              Matrix(), nullptr, 1.0f),
                  static_cast<int>(indices.size()));
        conversions = standin::allocationCalls(standin::AllocKind::COMMAND) - before;
        const std::string out = contents(result);
        BaseObject::Free(result);
        return out;
    }

    // The same merge made one link at a time, each copy converted at its own link.
    std::string mergedLinkByLink(const std::function<BaseObject*()>& made, const std::vector<int>& indices) {
        BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
        for (int i : indices)
            EXPECT_EQ(base.MergeObjectsAlongLinks(nullptr, hh.get(), result, segmentOf({i}), sy::LINK_NODES, made(),
                                                  Matrix(), Matrix(), nullptr, 1.0f),
                      1);
        const std::string out = contents(result);
        BaseObject::Free(result);
        return out;
    }

    SylvoObjectData base;
    std::unique_ptr<HierarchyHelp> hh;  // made once the document is
};

}  // namespace

TEST_F(CopiesByChoice, MergeEqualsConvertingAtEveryLink) {
    const std::vector<int> indices{0, 1, 2, 3, 4, 5, 6};
    const struct {
        const char* name;
        std::function<BaseObject*()> made;
        long reused;  // conversions when reused, else 0: every one of the seven links is converted
    } cases[] = {
        // The cube at even indices, the plane at odd ones: each converted once.
        {"variation of plain children", [this] { return variationOfPlainChildren(); }, 2},
        // A fan hands its link value on to the Variation, which ignores it: the fan is converted
        // once, the Variation inside it once per choice.
        {"fan of a variation", [this] { return fanOf(variationOfPlainChildren()); }, 1 + 2},
        // A curve reading the copy's index makes every fan its own.
        {"fan whose curve reads the index",
         [this] {
             BaseObject* fan = fanOf(variationOfPlainChildren());
             fan->GetDataInstance()->SetData(sy::HYDRA_ANGLE,
                                             GeData(ID_CURVEDATATYPE, CurveDataType(0.0f, 1.0f, 0.0f, 1.0f, String("i*0.1"))));
             return fan;
         },
         0},
        // A phyllotaxis along its arc hands its link value on in the same way.
        {"phyllotaxis of a variation",
         [this] {
             BaseObject* phyllotaxis = createFromMenu(PLUGIN_PHYLLOTAXIS);
             phyllotaxis->Remove();
             phyllotaxis->GetDataInstance()->SetReal(sy::PARAM_ELEMENT_COUNT, 5.0f);
             variationOfPlainChildren()->InsertUnderLast(phyllotaxis);
             return phyllotaxis;
         },
         1 + 2},
        // The fan once; its plain cube, as any plain template, at each of its four arms.
        {"fan of a cube", [this] { return fanOf(makeCube("cube")); }, 1 + 4},
        // A child that is itself a generator may read the link: every link converted.
        {"variation holding a generator",
         [this] {
             BaseObject* variation = variationOfPlainChildren();
             BaseObject* hydra = BaseObject::Alloc(SYLVO_ID_HYDRA);
             makeCube("inner")->InsertUnder(hydra);
             hydra->InsertUnderLast(variation);
             return variation;
         },
         0},
        // A tag the reuse does not know of, on a child: every link converted.
        {"variation with an unknown tag below",
         [this] {
             BaseObject* variation = variationOfPlainChildren();
             EXPECT_NE(variation->GetDown()->MakeTag(SYLVO_ID_GRASS_TAG), nullptr);
             return variation;
         },
         0},
        // Plain templates keep their conversion at every link.
        {"cube", []() -> BaseObject* { return makeCube("cube"); }, 0},
        {"plane primitive", [] { return BaseObject::Alloc(OBJECT_PLANE); }, 0},
    };
    for (const auto& c : cases) {
        const auto& made = c.made;
        long conversions = 0;
        const std::string once = mergedOnce(made, indices, conversions);
        if (c.reused > 0)
            EXPECT_EQ(conversions, c.reused) << c.name;
        else
            EXPECT_GE(conversions, 7) << c.name;
        EXPECT_FALSE(once.empty()) << c.name;
        EXPECT_EQ(once, mergedLinkByLink(made, indices)) << c.name;
    }
}

// Each choice is converted at the first link choosing it: a failure there stops the child as
// at any link, and the result holds only what was merged before, for the caller to discard.
TEST_F(CopiesByChoice, AFailedConversionOfALaterChoiceStopsTheChild) {
    BaseObject* result = BaseObject::Alloc(OBJECT_NULL);
    standin::failNext(standin::AllocKind::COMMAND, 1, 1);
    EXPECT_EQ(base.MergeObjectsAlongLinks(nullptr, hh.get(), result, segmentOf({0, 2, 1, 3}), sy::LINK_NODES,
                                          variationOfPlainChildren(), Matrix(), Matrix(), nullptr, 1.0f),
              -1);
    // Links 0 and 2 chose the cube (converted once, reused once); link 1's plane failed.
    long points = 0;
    forHierarchy(result, [&points](BaseObject* o) {
        if (PolygonObject* poly = ToPoly(o)) points += poly->GetPointCount();
    });
    EXPECT_EQ(points, 2 * 8);
    BaseObject::Free(result);
}
