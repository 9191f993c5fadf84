#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/mergePolygons.h"
#include "cinemaPlugin/sylvoIds.h"
#include "host/nodes/baseMaterial.h"
#include "host/nodes/selectionTag.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/standinFixture.h"

namespace {

class MergePolygons : public WithStandin {
protected:
    void TearDown() override {
        for (BaseObject* op : owned) BaseObject::Free(op);
        BaseMaterial::Free(red);
        BaseMaterial::Free(blue);
        WithStandin::TearDown();
    }

    template <class T>
    T* keep(T* op) {
        owned.push_back(op);
        return op;
    }

    static TextureTag* texture(BaseObject* op, BaseMaterial* mat) {
        TextureTag* tag = static_cast<TextureTag*>(op->MakeTag(TAG_TEXTURE));
        tag->SetMaterial(mat);
        return tag;
    }

    static BaseTag* dataTag(BaseObject* op) {
        BaseTag* tag = BaseTag::standinMakePlain(SYLVO_ID_DATA_TAG);
        op->InsertTag(tag);
        return tag;
    }

    static std::set<LONG> selected(BaseTag* tag) {
        std::set<LONG> out;
        BaseSelect* sel = static_cast<SelectionTag*>(tag)->GetBaseSelect();
        for (LONG i = 0; i < 64; ++i)
            if (sel->IsSelected(i)) out.insert(i);
        return out;
    }

    static SelectionTag* selection(BaseObject* op, const char* name, std::set<LONG> polys) {
        SelectionTag* tag = static_cast<SelectionTag*>(op->MakeTag(TAG_POLYGONSELECTION));
        tag->SetName(String(name));
        for (LONG i : polys) tag->GetBaseSelect()->Select(i);
        return tag;
    }

    static LONG childCount(BaseObject* op) {
        LONG n = 0;
        for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) ++n;
        return n;
    }

    std::vector<BaseObject*> owned;
    BaseMaterial* red = BaseMaterial::Alloc(MATERIAL_STANDARD);
    BaseMaterial* blue = BaseMaterial::Alloc(MATERIAL_STANDARD);
};

}  // namespace

TEST_F(MergePolygons, MergeAppendsPointsPolygonsAndUvwThroughTheMatrix) {
    PolygonObject* dst = keep(makeCube("a"));
    PolygonObject* src = keep(makeCube("b", 2.0f));
    const Matrix m = MatrixMove(Vector(10, 0, 0)) * MatrixScale(Vector(1, 1, 2));

    ASSERT_TRUE(Merge(src, dst, m));

    ASSERT_EQ(dst->GetPointCount(), 16);
    ASSERT_EQ(dst->GetPolygonCount(), 12);
    // Point 7 of b is (2, 2, 2): scaled to (2, 2, 4), then moved to (12, 2, 4).
    EXPECT_EQ(dst->GetPointR()[8 + 7], Vector(12, 2, 4));
    EXPECT_EQ(dst->GetPointR()[7], Vector(1, 1, 1));
    const CPolygon& q = dst->GetPolygonR()[6 + 3];  // b's (2, 6, 7, 3) after a's 8 points
    EXPECT_EQ(q.a, 10);
    EXPECT_EQ(q.b, 14);
    EXPECT_EQ(q.c, 15);
    EXPECT_EQ(q.d, 11);
    UVWTag* uvw = static_cast<UVWTag*>(dst->GetTag(TAG_UVW));
    EXPECT_EQ(uvw->GetDataCount(), 12);
    EXPECT_EQ(uvw->Get(6 + 4).c, Vector(4, 4, 4));
    EXPECT_EQ(uvw->Get(4).c, Vector(4, 4, 4));
    EXPECT_EQ(src->GetPointCount(), 8);  // the source is only read
}

TEST_F(MergePolygons, MergeMakesOrLeavesUvwByWhatTheSourceHas) {
    // A destination without UVW gets a tag for all its polygons; its own stay at zero.
    PolygonObject* bare = keep(makeCube("bare", 1.0f, Vector(), false));
    ASSERT_TRUE(Merge(keep(makeCube("uv")), bare, Matrix()));
    UVWTag* made = static_cast<UVWTag*>(bare->GetTag(TAG_UVW));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataCount(), 12);
    EXPECT_EQ(made->Get(5).a, Vector());
    EXPECT_EQ(made->Get(6 + 5).a, Vector(5, 5, 5));

    // A source without UVW leaves the new entries as the resize made them: zero.
    PolygonObject* uv = keep(makeCube("uv"));
    ASSERT_TRUE(Merge(keep(makeCube("bare", 1.0f, Vector(), false)), uv, Matrix()));
    UVWTag* kept = static_cast<UVWTag*>(uv->GetTag(TAG_UVW));
    EXPECT_EQ(kept->GetDataCount(), 12);
    EXPECT_EQ(kept->Get(6 + 5).a, Vector());
    EXPECT_EQ(kept->Get(5).a, Vector(5, 5, 5));
}

TEST_F(MergePolygons, SelectionsGatherInOneTagOfTheSameName) {
    PolygonObject* dst = keep(makeCube("a"));
    selection(dst, "top", {0});
    selection(dst, "other", {5});
    PolygonObject* src = keep(makeCube("b"));
    selection(src, "top", {1, 3});
    selection(src, "side", {2});

    ASSERT_TRUE(Merge(src, dst, Matrix()));
    ASSERT_TRUE(Merge(src, dst, Matrix()));

    // Each merge selects the source's polygons after the 6 and 12 already there.
    std::vector<std::string> names;
    for (LONG k = 0; BaseTag* t = dst->GetTag(TAG_POLYGONSELECTION, k); ++k) {
        const std::string name = standin::text(t->GetName());
        names.push_back(name);
        const std::set<LONG> expected = name == "top"     ? std::set<LONG>{0, 7, 9, 13, 15}
                                        : name == "other" ? std::set<LONG>{5}
                                                          : std::set<LONG>{8, 14};
        EXPECT_EQ(selected(t), expected) << name;
    }
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(MergePolygons, MergeFailuresAnswerFalse) {
    PolygonObject* dst = keep(makeCube("a"));
    PolygonObject* src = keep(makeCube("b"));
    selection(src, "top", {1});
    EXPECT_FALSE(Merge(nullptr, dst, Matrix()));
    EXPECT_FALSE(Merge(src, nullptr, Matrix()));

    // A destination that cannot grow is left as it was.
    standin::failNext(standin::AllocKind::RESIZE);
    EXPECT_FALSE(Merge(src, dst, Matrix()));
    EXPECT_EQ(dst->GetPointCount(), 8);
    EXPECT_EQ(dst->GetPolygonCount(), 6);
    EXPECT_EQ(dst->GetTag(TAG_POLYGONSELECTION), nullptr);

    // A selection tag that cannot be made: the geometry is in, the answer is false.
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_FALSE(Merge(src, dst, Matrix()));
    EXPECT_EQ(dst->GetPointCount(), 16);
    EXPECT_EQ(dst->GetTag(TAG_POLYGONSELECTION), nullptr);
}

TEST_F(MergePolygons, AreTagsIdenticalTable) {
    // Tags by letter: R / B texture with the red / blue material, P phong, Q phong with other
    // settings, D data tag. The inherited tags sit on a holder object.
    auto build = [this](const std::string& codes) -> BaseObject* {
        BaseObject* op = keep(BaseObject::Alloc(OBJECT_NULL));
        // MakeTag without a predecessor puts the tag first, so build from the back.
        for (auto c = codes.rbegin(); c != codes.rend(); ++c) {
            switch (*c) {
                case 'R': texture(op, red); break;
                case 'B': texture(op, blue); break;
                case 'P': op->MakeTag(TAG_PHONG); break;
                case 'Q': op->MakeTag(TAG_PHONG)->GetDataInstance()->SetReal(1002, 0.5f); break;
                case 'D': dataTag(op); break;
            }
        }
        return op;
    };
    struct Case {
        const char* a;
        const char* b;
        const char* inherited;
        bool identical;
    };
    const Case cases[] = {
        {"", "", "", true},
        {"", "", "R", false},     // no tags on either side still owes the inherited one
        {"D", "", "", false},     // with one side bare, a data tag counts as a tag
        {"R", "R", "", true},
        {"R", "B", "", false},    // same settings, other material
        {"P", "Q", "", false},    // other container
        {"DR", "R", "", true},    // data tags are skipped once both have tags
        {"RD", "R", "", true},    // also at the end
        {"R", "DRD", "", true},
        {"P", "RP", "R", true},   // b carries the inherited tag before a's own
        {"P", "BP", "R", false},  // not the inherited one
        {"P", "PR", "R", false},  // a's tags ran out first: the inherited one is never reached
        {"P", "P", "R", false},   // the inherited tag is missing on b
        {"PR", "P", "", false},   // b lacks a's own tag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.inherited);
        BaseObject* holder = build(c.inherited);
        std::vector<BaseTag*> inherited;
        for (BaseTag* t = holder->GetFirstTag(); t; t = t->GetNext()) inherited.push_back(t);
        EXPECT_EQ(AreTagsIdentical(build(c.a), build(c.b), inherited), c.identical);
    }
    EXPECT_FALSE(AreTagsIdentical(nullptr, build("R"), {}));
    EXPECT_FALSE(AreTagsIdentical(build("R"), nullptr, {}));
}

TEST_F(MergePolygons, SameTexturesShareOneObjectOthersGetTheirOwn) {
    PolygonObject* target = keep(PolygonObject::Alloc(0, 0));
    target->MakeVariableTag(TAG_UVW, 0);
    texture(target, red);

    BaseObject* root = keep(BaseObject::Alloc(OBJECT_NULL));
    PolygonObject* redCube = makeCube("redCube");
    texture(redCube, red);
    redCube->SetMl(MatrixMove(Vector(0, 10, 0)));
    redCube->InsertUnderLast(root);
    PolygonObject* blueCube = makeCube("blueCube");
    texture(blueCube, blue);
    dataTag(blueCube);
    blueCube->SetMl(MatrixMove(Vector(0, 20, 0)));
    blueCube->InsertUnderLast(root);
    PolygonObject* blueToo = makeCube("blueToo");
    texture(blueToo, blue);
    blueToo->InsertUnderLast(root);

    const long before = standin::liveNodes();
    ASSERT_TRUE(MergeRecurse(nullptr, MatrixMove(Vector(5, 0, 0)), root, target, {}, MODE_UNDEF, MODE_UNDEF));

    // The red cube went into the target itself, through its own matrix and m.
    ASSERT_EQ(target->GetPointCount(), 8);
    EXPECT_EQ(target->GetPointR()[7], Vector(6, 11, 1));
    // Both blue cubes share one new object, made from the first: named after it, at the
    // identity, its points in target space, without the data tag.
    ASSERT_EQ(childCount(target), 1);
    PolygonObject* made = ToPoly(target->GetDown());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), String("blueCube"));
    EXPECT_EQ(made->GetMl(), Matrix());
    EXPECT_EQ(made->GetTag(SYLVO_ID_DATA_TAG), nullptr);
    EXPECT_EQ(static_cast<TextureTag*>(made->GetTag(TAG_TEXTURE))->GetMaterial(), blue);
    ASSERT_EQ(made->GetPointCount(), 16);
    EXPECT_EQ(made->GetPointR()[7], Vector(6, 21, 1));
    EXPECT_EQ(made->GetPointR()[8 + 7], Vector(6, 1, 1));
    EXPECT_EQ(made->GetDown(), nullptr);  // cloned without children
    // Only the new object and its tags were made; the converted hierarchy is untouched.
    EXPECT_EQ(redCube->GetUp(), root);
    EXPECT_EQ(blueCube->GetTag(SYLVO_ID_DATA_TAG) != nullptr, true);
    EXPECT_GT(standin::liveNodes(), before);
}

TEST_F(MergePolygons, InheritedTexturesAndModesDecideTheReceiver) {
    PolygonObject* target = keep(PolygonObject::Alloc(0, 0));
    target->MakeVariableTag(TAG_UVW, 0);

    // A textured null in editor mode 1 above two plain cubes (their modes unset).
    BaseObject* root = keep(BaseObject::Alloc(OBJECT_NULL));
    texture(root, red);
    root->SetEditorMode(MODE_OFF);
    makeCube("first")->InsertUnderLast(root);
    makeCube("second")->InsertUnderLast(root);

    ASSERT_TRUE(MergeRecurse(nullptr, Matrix(), root, target, {}, MODE_UNDEF, MODE_UNDEF));

    // The target has no texture: one new object carries a copy of the inherited one (first),
    // the parent's editor mode, and both cubes.
    EXPECT_EQ(target->GetPointCount(), 0);
    ASSERT_EQ(childCount(target), 1);
    BaseObject* made = target->GetDown();
    BaseTag* first = made->GetFirstTag();
    ASSERT_EQ(first->GetType(), TAG_TEXTURE);
    EXPECT_EQ(static_cast<TextureTag*>(first)->GetMaterial(), red);
    EXPECT_NE(first, root->GetFirstTag());
    EXPECT_EQ(made->GetEditorMode(), MODE_OFF);
    EXPECT_EQ(made->GetRenderMode(), MODE_UNDEF);
    EXPECT_EQ(ToPoly(made)->GetPointCount(), 16);

    // A target in the same editor mode with the same texture takes such a cube itself.
    PolygonObject* matching = keep(PolygonObject::Alloc(0, 0));
    matching->MakeVariableTag(TAG_UVW, 0);
    texture(matching, red);
    matching->SetEditorMode(MODE_OFF);
    ASSERT_TRUE(MergeRecurse(nullptr, Matrix(), root, matching, {}, MODE_UNDEF, MODE_UNDEF));
    EXPECT_EQ(matching->GetPointCount(), 16);
    EXPECT_EQ(childCount(matching), 0);
}

TEST_F(MergePolygons, OwnTagReplacesTheInheritedOneOfItsType) {
    PolygonObject* target = keep(PolygonObject::Alloc(0, 0));
    target->MakeVariableTag(TAG_UVW, 0);
    texture(target, blue);
    BaseObject* root = keep(BaseObject::Alloc(OBJECT_NULL));
    texture(root, red);
    PolygonObject* cube = makeCube("cube");
    texture(cube, blue);
    cube->InsertUnderLast(root);

    ASSERT_TRUE(MergeRecurse(nullptr, Matrix(), root, target, {}, MODE_UNDEF, MODE_UNDEF));
    EXPECT_EQ(target->GetPointCount(), 8);
    EXPECT_EQ(childCount(target), 0);
}

TEST_F(MergePolygons, AnInheritedTagThatCannotBeCopiedStopsTheBranch) {
    PolygonObject* target = keep(PolygonObject::Alloc(0, 0));
    BaseObject* root = keep(BaseObject::Alloc(OBJECT_NULL));
    texture(root, red);
    PolygonObject* cube = makeCube("cube");
    cube->InsertUnderLast(root);
    makeCube("below")->InsertUnderLast(cube);
    PolygonObject* sibling = makeCube("sibling");
    sibling->InsertUnderLast(root);

    // The translator for the first cube's inherited tag cannot be made: that cube and the one
    // below it stay out; the sibling is merged as usual.
    standin::failNext(standin::AllocKind::ALIAS);
    const long before = standin::liveNodes();
    ASSERT_TRUE(MergeRecurse(nullptr, Matrix(), root, target, {}, MODE_UNDEF, MODE_UNDEF));
    ASSERT_EQ(childCount(target), 1);
    EXPECT_EQ(target->GetDown()->GetName(), String("sibling"));

    // Directly on the object, into a target with nothing to take it: the answer is false
    // and nothing is added.
    PolygonObject* empty = keep(PolygonObject::Alloc(0, 0));
    std::vector<BaseTag*> inherited{root->GetFirstTag()};
    const long withSibling = standin::liveNodes();
    EXPECT_GT(withSibling, before);
    standin::failNext(standin::AllocKind::ALIAS, 1, 1);  // Init fails this time
    EXPECT_FALSE(MergeRecurse(nullptr, Matrix(), cube, empty, inherited, MODE_UNDEF, MODE_UNDEF));
    EXPECT_EQ(childCount(empty), 0);
    EXPECT_EQ(standin::liveNodes(), withSibling);
    standin::failNext(standin::AllocKind::TAG);  // the tag clone
    EXPECT_FALSE(MergeRecurse(nullptr, Matrix(), cube, empty, inherited, MODE_UNDEF, MODE_UNDEF));
    EXPECT_EQ(standin::liveNodes(), withSibling);
    EXPECT_FALSE(MergeRecurse(nullptr, Matrix(), nullptr, target, {}, MODE_UNDEF, MODE_UNDEF));
    EXPECT_FALSE(MergeRecurse(nullptr, Matrix(), cube, nullptr, {}, MODE_UNDEF, MODE_UNDEF));
}

TEST_F(MergePolygons, MakeDirtyFollowsDeformersWithoutTheirOwnDataTag) {
    BaseObject* copy = keep(BaseObject::Alloc(OBJECT_NULL));
    BaseObject* tropism = BaseObject::standinAllocPlain(SYLVO_ID_TROPISM);
    tropism->InsertUnderLast(copy);
    BaseObject* curve = BaseObject::standinAllocPlain(SYLVO_ID_CURVATURE_SPLINE);
    curve->InsertUnderLast(tropism);
    BaseObject* deviation = BaseObject::standinAllocPlain(SYLVO_ID_DEVIATION);
    dataTag(deviation);
    deviation->InsertUnderLast(copy);
    BaseObject* plain = BaseObject::Alloc(OBJECT_NULL);
    plain->InsertUnderLast(copy);
    BaseObject* belowPlain = BaseObject::standinAllocPlain(SYLVO_ID_TROPISM);
    belowPlain->InsertUnderLast(plain);

    auto counts = [](BaseObject* op) { return std::make_pair(op->GetDirty(DIRTY_MATRIX), op->GetDirty(DIRTY_DATA)); };
    const auto c0 = counts(copy), t0 = counts(tropism), s0 = counts(curve), d0 = counts(deviation),
               p0 = counts(plain), b0 = counts(belowPlain);
    MakeDirty(copy);
    for (auto [op, was] : {std::make_pair(copy, c0), std::make_pair(tropism, t0), std::make_pair(curve, s0)}) {
        EXPECT_GT(counts(op).first, was.first);
        EXPECT_GT(counts(op).second, was.second);
    }
    EXPECT_EQ(counts(deviation), d0);
    EXPECT_EQ(counts(plain), p0);
    EXPECT_EQ(counts(belowPlain), b0);
}

namespace {

// Everything merging writes into one object, as text to compare.
std::string describe(BaseObject* o) {
    std::string out = standin::text(o->GetName()) + ":";
    if (PolygonObject* poly = ToPoly(o)) {
        for (LONG i = 0; i < poly->GetPointCount(); ++i) {
            const Vector& p = poly->GetPointR()[i];
            out += " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
        }
        out += " |";
        for (LONG j = 0; j < poly->GetPolygonCount(); ++j) {
            const CPolygon& q = poly->GetPolygonR()[j];
            out += " " + std::to_string(q.a) + "," + std::to_string(q.b) + "," + std::to_string(q.c) + "," +
                   std::to_string(q.d);
        }
        if (UVWTag* uvw = static_cast<UVWTag*>(poly->GetTag(TAG_UVW))) {
            out += " | uvw " + std::to_string(uvw->GetDataCount());
            for (LONG j = 0; j < uvw->GetDataCount(); ++j) out += " " + std::to_string(uvw->Get(j).c.x);
        }
        for (LONG k = 0; BaseTag* t = poly->GetTag(TAG_POLYGONSELECTION, k); ++k) {
            out += " | " + standin::text(t->GetName());
            for (LONG j = 0; j < poly->GetPolygonCount(); ++j)
                if (static_cast<SelectionTag*>(t)->GetBaseSelect()->IsSelected(j)) out += " " + std::to_string(j);
        }
    }
    return out + "\n";
}

// op and the objects merging made below it.
std::string dump(BaseObject* op) {
    std::string out = describe(op);
    for (BaseObject* child = op->GetDown(); child; child = child->GetNext()) out += describe(child);
    return out;
}

}  // namespace

TEST_F(MergePolygons, MergeIntoMatchesMergingEachCopyInTurn) {
    // Copies of changing size and make-up, some polygons for the target, some for a child of
    // its own: the room made ahead from each copy's size is sometimes too large, sometimes too
    // small, and the target ends as merging copy after copy leaves it.
    auto copyOf = [this](int k) -> BaseObject* {
        BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
        root->SetName(String("copy"));
        const int cubes = k == 1 ? 3 : (k == 3 ? 0 : 1);
        for (int c = 0; c < cubes; ++c) {
            PolygonObject* cube = makeCube("cube", Real(k + 1), Vector(Real(c), 0, 0), k != 2);
            texture(cube, red);
            if (k == 1 && c == 1) selection(cube, "top", {1, 4});
            cube->InsertUnderLast(root);
        }
        if (k == 0 || k == 4) {
            PolygonObject* other = makeCube("blue", 0.5f);
            texture(other, blue);
            other->InsertUnderLast(root);
        }
        return keep(root);
    };
    const int copies = 6;
    for (bool polygonTarget : {true, false}) {
        SCOPED_TRACE(polygonTarget ? "a polygon target" : "a null target");
        auto makeTarget = [&]() -> BaseObject* {
            if (!polygonTarget) return keep(BaseObject::Alloc(OBJECT_NULL));
            PolygonObject* own = makeCube("own", 1.0f, Vector(), false);
            texture(own, red);
            return keep(own);
        };
        BaseObject* byEach = makeTarget();
        BaseObject* byInto = makeTarget();
        MergeInto into(nullptr, byInto, MODE_UNDEF, MODE_UNDEF);
        for (int k = 0; k < copies; ++k) {
            const Matrix m = MatrixMove(Vector(0, Real(10 * k), 0));
            ASSERT_TRUE(MergeRecurse(nullptr, m, copyOf(k % 5), byEach, {}, MODE_UNDEF, MODE_UNDEF));
            ASSERT_TRUE(into.add(m, copyOf(k % 5), copies - 1 - k));
        }
        ASSERT_TRUE(into.finish());
        EXPECT_EQ(dump(byInto), dump(byEach));
        if (polygonTarget) {
            EXPECT_GT(ToPoly(byEach)->GetPointCount(), 8);
        }
    }
}

TEST_F(MergePolygons, MergeIntoTrimsTheRoomLeftOver) {
    // Two copies for the target, the second making room for two more like the first, then two
    // that go elsewhere: the target is trimmed to what it took, and a trim that fails says so.
    for (bool trimFails : {false, true}) {
        SCOPED_TRACE(trimFails ? "the trim fails" : "the trim succeeds");
        PolygonObject* target = keep(makeCube("own"));
        texture(target, red);
        MergeInto into(nullptr, target, MODE_UNDEF, MODE_UNDEF);
        for (int k = 0; k < 4; ++k) {
            PolygonObject* copy = keep(makeCube(k < 2 ? "red" : "blue"));
            texture(copy, k < 2 ? red : blue);
            ASSERT_TRUE(into.add(Matrix(), copy, 3 - k));
        }
        if (trimFails) standin::failNext(standin::AllocKind::RESIZE);
        EXPECT_EQ(into.finish(), !trimFails);
        if (trimFails) continue;
        EXPECT_EQ(target->GetPointCount(), 24);
        EXPECT_EQ(target->GetPolygonCount(), 18);
        EXPECT_EQ(static_cast<UVWTag*>(target->GetTag(TAG_UVW))->GetDataCount(), 18);
        ASSERT_EQ(childCount(target), 1);
        EXPECT_EQ(ToPoly(target->GetDown())->GetPointCount(), 16);
    }
}

// A chain of deformers as deep as a document can hold is marked to its end without recursion.
TEST_F(MergePolygons, MakeDirtyFollowsADeepChainOfDeformers) {
    BaseObject* copy = keep(BaseObject::Alloc(OBJECT_NULL));
    BaseObject* last = copy;
    for (int i = 0; i < 100000; ++i) {
        BaseObject* deformer = BaseObject::standinAllocPlain(i % 2 ? SYLVO_ID_TROPISM : SYLVO_ID_DEVIATION);
        deformer->InsertUnder(last);
        last = deformer;
    }
    BaseObject* plain = BaseObject::Alloc(OBJECT_NULL);  // not a deformer: left alone
    plain->InsertUnder(last);
    const ULONG deepest = last->GetDirty(DIRTY_DATA), below = plain->GetDirty(DIRTY_DATA);
    MakeDirty(copy);
    EXPECT_GT(last->GetDirty(DIRTY_DATA), deepest);
    EXPECT_EQ(plain->GetDirty(DIRTY_DATA), below);
}
