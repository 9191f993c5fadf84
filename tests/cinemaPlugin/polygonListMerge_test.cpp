#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/polygonListMerge.h"
#include "host/nodes/selectionTag.h"
#include "host/standin/failureInjection.h"
#include "tests/support/hostCubes.h"
#include "tests/support/standinFixture.h"

namespace {

// A polygon object of n quadrangles over 4 points, each on the points 0 1 2 3.
PolygonObject* strip(LONG n, Vector at) {
    PolygonObject* op = PolygonObject::Alloc(4, n);
    for (LONG i = 0; i < 4; ++i) op->GetPointW()[i] = at + Vector(Real(i), 0, 0);
    for (LONG j = 0; j < n; ++j) op->GetPolygonW()[j] = CPolygon(0, 1, 2, 3);
    return op;
}

std::set<LONG> selected(BaseTag* tag) {
    std::set<LONG> out;
    const BaseSelect* s = static_cast<SelectionTag*>(tag)->GetBaseSelect();
    for (LONG i = 0; i < 64; ++i)
        if (s->IsSelected(i)) out.insert(i);
    return out;
}

// Every polygon selection of op, whatever the order of its tags.
std::multiset<std::set<LONG>> selections(BaseObject* op) {
    std::multiset<std::set<LONG>> out;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext())
        if (t->GetType() == TAG_POLYGONSELECTION) out.insert(selected(t));
    return out;
}

class ListMerge : public WithStandin {
protected:
    void TearDown() override {
        for (BaseObject* op : owned) BaseObject::Free(op);
        WithStandin::TearDown();
    }
    template <class T>
    T* keep(T* op) {
        owned.push_back(op);
        return op;
    }
    std::vector<BaseObject*> owned;
};

TEST_F(ListMerge, ListsPolygonObjectsDepthFirstWithTheirMatrices) {
    // null A { poly P1 (B) { poly P2 (C) }, null N (D) { poly P3 (E) } }
    BaseObject* root = keep(BaseObject::Alloc(OBJECT_NULL));
    PolygonObject* p1 = strip(1, Vector());
    PolygonObject* p2 = strip(1, Vector());
    BaseObject* n = BaseObject::Alloc(OBJECT_NULL);
    PolygonObject* p3 = strip(1, Vector());
    p1->InsertUnderLast(root);
    p2->InsertUnderLast(p1);
    n->InsertUnderLast(root);
    p3->InsertUnderLast(n);
    const Matrix a = MatrixMove(Vector(1, 0, 0)), b = MatrixScale(Vector(2, 2, 2)), c = MatrixMove(Vector(0, 3, 0)),
                 d = MatrixMove(Vector(0, 0, 5)), e = MatrixScale(Vector(1, 1, 3));
    root->SetMl(a);
    p1->SetMl(b);
    p2->SetMl(c);
    n->SetMl(d);
    p3->SetMl(e);

    listMerge::MergeList list;
    EXPECT_TRUE(listMerge::MergeRecurse(nullptr, nullptr, list, root->GetMl(), root));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first, p1);
    EXPECT_EQ(list[1].first, p2);
    EXPECT_EQ(list[2].first, p3);
    // By hand: (1,1,1) through P2's chain a * b * c is 2 * ((1,1,1) + (0,3,0)) + (1,0,0).
    EXPECT_EQ(list[1].second * Vector(1, 1, 1), Vector(3, 8, 2));
    // Through P3's chain a * d * e: (1, 1, 3) + (0, 0, 5) + (1, 0, 0).
    EXPECT_EQ(list[2].second * Vector(1, 1, 1), Vector(2, 1, 8));
    EXPECT_EQ(list[0].second, a * b);
}

TEST_F(ListMerge, OneSelectionPerListedObject) {
    PolygonObject* dst = keep(PolygonObject::Alloc(0, 0));
    PolygonObject* four = keep(strip(4, Vector()));
    PolygonObject* none = keep(PolygonObject::Alloc(2, 0));
    PolygonObject* three = keep(strip(3, Vector()));
    ASSERT_TRUE(listMerge::merge(dst, {{four, Matrix()}, {none, Matrix()}, {three, MatrixMove(Vector(0, 0, 9))}}));

    EXPECT_EQ(dst->GetPointCount(), 4 + 2 + 4);
    ASSERT_EQ(dst->GetPolygonCount(), 7);
    // An object without polygons still adds its (empty) selection.
    EXPECT_EQ(selections(dst), (std::multiset<std::set<LONG>>{{0, 1, 2, 3}, {}, {4, 5, 6}}));
    // The last object's polygons point at its own points, after the 4 + 2 before them,
    // moved by its matrix.
    const CPolygon last = dst->GetPolygonR()[6];
    EXPECT_EQ(last.a, 6);
    EXPECT_EQ(last.d, 9);
    EXPECT_EQ(dst->GetPointR()[9], Vector(3, 0, 9));
}

TEST_F(ListMerge, AppendsAfterWhatTheDestinationHolds) {
    PolygonObject* dst = keep(makeCube("dst"));
    PolygonObject* three = keep(strip(3, Vector()));
    ASSERT_TRUE(listMerge::merge(dst, {{three, Matrix()}}));
    EXPECT_EQ(dst->GetPointCount(), 12);
    ASSERT_EQ(dst->GetPolygonCount(), 9);
    EXPECT_EQ(dst->GetPolygonR()[8].a, 8);
    EXPECT_EQ(selections(dst), (std::multiset<std::set<LONG>>{{6, 7, 8}}));
}

TEST_F(ListMerge, FailuresAnswerFalse) {
    PolygonObject* dst = keep(PolygonObject::Alloc(0, 0));
    PolygonObject* four = keep(strip(4, Vector()));
    PolygonObject* three = keep(strip(3, Vector()));
    EXPECT_FALSE(listMerge::merge(nullptr, {{four, Matrix()}}));
    EXPECT_FALSE(listMerge::merge(dst, {}));

    // No room: nothing written, nothing changed.
    standin::failNext(standin::AllocKind::RESIZE);
    EXPECT_FALSE(listMerge::merge(dst, {{four, Matrix()}, {three, Matrix()}}));
    EXPECT_EQ(dst->GetPolygonCount(), 0);
    EXPECT_TRUE(selections(dst).empty());

    // The first selection cannot be made: it is left out, the rest is merged.
    standin::failNext(standin::AllocKind::TAG);
    EXPECT_FALSE(listMerge::merge(dst, {{four, Matrix()}, {three, Matrix()}}));
    EXPECT_EQ(dst->GetPolygonCount(), 7);
    EXPECT_EQ(selections(dst), (std::multiset<std::set<LONG>>{{4, 5, 6}}));
}

}  // namespace
