#include <gtest/gtest.h>

#include <vector>

#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/splineObject.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/nodeData.h"
#include "host/standin/evaluation.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG LINE_GENERATOR = 1900401;  // generator + input: a polygon object holding its spline child's line points
const LONG SHIFT_MODIFIER = 1900402;  // modifier: moves a line's points by its container vector 1000
const LONG CONTOUR = 1900403;         // spline generator: a two-point spline of length real 1000

// What the line generator saw when it last built.
struct Seen {
    int builds = 0;
    LineObject* line = nullptr;
    Matrix matrix;
    Bool dirty = false;
};
Seen seen;

struct ModifyCall {
    BaseObject* mod;
    BaseObject* op;
    Matrix opMg;
    Matrix modMg;
    Real lod;
};
std::vector<ModifyCall> modifyCalls;
int contours = 0;

// Follows the host's pattern for spline children: the line object goes into the dependence
// list, and the cache is reused while neither the line nor the generator changed.
class LineGenerator : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
        BaseObject* child = op->GetDown();
        Matrix m;
        Bool dirty = false;
        const bool usable = !op->CheckCache(hh) && !op->IsDirty(DIRTY_DATA);
        op->NewDependenceList();
        LineObject* line = child ? op->GetVirtualLineObject(child, hh, child->GetMl(), false, false, &m, &dirty) : nullptr;
        if (line) op->AddDependence(hh, line);
        if (usable && !dirty && op->CompareDependenceList()) {
            op->TouchDependenceList();
            return op->GetCache(hh);
        }
        ++seen.builds;
        seen.line = line;
        seen.matrix = m;
        seen.dirty = dirty;
        const LONG n = line ? line->GetPointCount() : 0;
        PolygonObject* result = PolygonObject::Alloc(n, 0);
        for (LONG i = 0; i < n; ++i) result->GetPointW()[i] = m * line->GetPointR()[i];
        return result;
    }
};

class ShiftModifier : public ObjectData {
public:
    Bool ModifyObject(BaseObject* mod, BaseDocument* /*doc*/, BaseObject* op, const Matrix& opMg, const Matrix& modMg,
                      Real lod, LONG /*flags*/, BaseThread* /*thread*/) override {
        modifyCalls.push_back(ModifyCall{mod, op, opMg, modMg, lod});
        LineObject* line = ToLine(op);
        if (!line) return true;
        const Vector shift = mod->GetDataInstance()->GetVector(1000);
        for (LONG i = 0; i < line->GetPointCount(); ++i) line->GetPointW()[i] = line->GetPointR()[i] + shift;
        line->Message(MSG_UPDATE);
        return true;
    }
};

class Contour : public ObjectData {
public:
    SplineObject* GetContour(BaseObject* op, BaseDocument* /*doc*/, Real /*lod*/, BaseThread* /*thread*/) override {
        ++contours;
        SplineObject* spline = SplineObject::Alloc(2, 0);
        spline->GetPointW()[1] = Vector(op->GetDataInstance()->GetReal(1000, 10.0f), 0, 0);
        return spline;
    }
};

class HostSplineEvaluation : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        seen = Seen();
        modifyCalls.clear();
        contours = 0;
        ASSERT_TRUE(registerTestObject<LineGenerator>(LINE_GENERATOR, "Lines", OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT));
        ASSERT_TRUE(registerTestObject<ShiftModifier>(SHIFT_MODIFIER, "Shift", OBJECT_INFO_MODIFIER));
        ASSERT_TRUE(registerTestObject<Contour>(CONTOUR, "Contour", OBJECT_INFO_SPLINE));
        doc = BaseDocument::Alloc();
        gen = BaseObject::Alloc(LINE_GENERATOR);
        gen->SetMl(MatrixMove(Vector(0, 100, 0)));
        doc->InsertObject(gen, nullptr, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    // A three-point spline (0,0,0) (1,0,0) (2,0,0) under the generator, moved by 5 in z.
    SplineObject* addPath() {
        SplineObject* path = SplineObject::Alloc(3, 0);
        for (LONG i = 0; i < 3; ++i) path->GetPointW()[i] = Vector(static_cast<Real>(i), 0, 0);
        path->SetMl(MatrixMove(Vector(0, 0, 5)));
        path->InsertUnder(gen);
        return path;
    }
    BaseObject* addShift(BaseObject* parent, const Vector& shift) {
        BaseObject* mod = BaseObject::Alloc(SHIFT_MODIFIER);
        mod->GetDataInstance()->SetVector(1000, shift);
        mod->InsertUnderLast(parent);
        return mod;
    }
    void evaluate() { ASSERT_TRUE(standin::EvaluateDocument(doc)); }
    BaseDocument* doc = nullptr;
    BaseObject* gen = nullptr;
};

}  // namespace

TEST_F(HostSplineEvaluation, ModifiersActOnTheLineInChildOrder) {
    SplineObject* path = addPath();
    BaseObject* up = addShift(path, Vector(0, 1, 0));
    BaseObject* right = addShift(path, Vector(10, 0, 0));
    right->SetMl(MatrixMove(Vector(0, 0, 7)));
    evaluate();

    ASSERT_EQ(modifyCalls.size(), 2u);
    EXPECT_EQ(modifyCalls[0].mod, up);  // the real objects, in child order
    EXPECT_EQ(modifyCalls[1].mod, right);
    for (const ModifyCall& c : modifyCalls) {
        EXPECT_EQ(c.op, seen.line);
        // As if the line stood where the spline stands.
        EXPECT_EQ(c.opMg, MatrixMove(Vector(0, 100, 5)));
        EXPECT_EQ(c.lod, 1.0f);
    }
    EXPECT_EQ(modifyCalls[1].modMg, MatrixMove(Vector(0, 100, 12)));

    // The line: the spline's points shifted by both, in the spline's own space; the matrix
    // handed back is the one asked with.
    ASSERT_NE(seen.line, nullptr);
    EXPECT_EQ(seen.line->GetType(), OBJECT_LINE);
    ASSERT_EQ(seen.line->GetPointCount(), 3);
    EXPECT_EQ(seen.line->GetPointR()[2], Vector(12, 1, 0));
    EXPECT_EQ(seen.matrix, MatrixMove(Vector(0, 0, 5)));
    EXPECT_TRUE(seen.dirty);
    EXPECT_TRUE(path->standinIsTouched());
    EXPECT_EQ(ToPoly(gen->GetCache())->GetPointR()[2], Vector(12, 1, 5));
    // The spline itself is untouched.
    EXPECT_EQ(path->GetPointR()[2], Vector(2, 0, 0));
}

TEST_F(HostSplineEvaluation, LineIsKeptUntilTheSplineOrItsModifiersChange) {
    SplineObject* path = addPath();
    BaseObject* shift = addShift(path, Vector(0, 1, 0));
    evaluate();
    const unsigned long long firstLine = seen.line->standinSerial();
    BaseObject* cache = gen->GetCache();
    evaluate();
    EXPECT_EQ(seen.builds, 1);
    EXPECT_EQ(gen->GetCache(), cache);
    EXPECT_EQ(modifyCalls.size(), 1u);

    // The deformer's parent changed: a new line, a rebuild.
    path->GetPointW()[0] = Vector(-1, 0, 0);
    path->Message(MSG_UPDATE);
    evaluate();
    EXPECT_EQ(seen.builds, 2);
    EXPECT_TRUE(seen.dirty);
    EXPECT_EQ(BaseList2D::standinFind(firstLine), nullptr);  // the old line is freed
    EXPECT_EQ(seen.line->GetPointR()[0], Vector(-1, 1, 0));
    EXPECT_EQ(modifyCalls.size(), 2u);

    // The deformer changed.
    shift->GetDataInstance()->SetVector(1000, Vector(0, 2, 0));
    shift->SetDirty(DIRTY_DATA);
    evaluate();
    EXPECT_EQ(seen.builds, 3);
    EXPECT_EQ(seen.line->GetPointR()[0], Vector(-1, 2, 0));

    // A deformer added.
    addShift(path, Vector(0, 0, 1));
    evaluate();
    EXPECT_EQ(seen.builds, 4);
    EXPECT_EQ(seen.line->GetPointR()[0], Vector(-1, 2, 1));

    // The line belongs to the spline and goes with it.
    const long withPath = standin::liveNodes();
    BaseObject* pathObject = path;
    BaseObject::Free(pathObject);
    EXPECT_LT(standin::liveNodes(), withPath - 3);  // spline, line, their tags, the modifiers
    evaluate();
    EXPECT_EQ(seen.line, nullptr);
}

TEST_F(HostSplineEvaluation, ChildWithoutSplineFormHasNoLine) {
    BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
    child->InsertUnder(gen);
    BaseThread thread;
    HierarchyHelp hh(doc, 1.0f, &thread);
    Matrix m = MatrixMove(Vector(9, 9, 9));
    Bool dirty = false;
    EXPECT_EQ(gen->GetVirtualLineObject(child, &hh, Matrix(), false, false, &m, &dirty), nullptr);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(gen->GetVirtualLineObject(nullptr, &hh, Matrix(), false, false, &m, &dirty), nullptr);
    EXPECT_EQ(child->GetRealSpline(), nullptr);
}

TEST_F(HostSplineEvaluation, SplineGeneratorsGiveTheirContour) {
    // One contour on its own in the document, one pulled by the line generator.
    BaseObject* alone = BaseObject::Alloc(CONTOUR);
    doc->InsertObject(alone, nullptr, nullptr);
    BaseObject* pulled = BaseObject::Alloc(CONTOUR);
    pulled->GetDataInstance()->SetReal(1000, 4.0f);
    pulled->InsertUnder(gen);
    addShift(pulled, Vector(0, 0, 1));
    evaluate();
    EXPECT_EQ(contours, 2);
    ASSERT_NE(ToSpline(alone->GetCache()), nullptr);
    EXPECT_EQ(alone->GetCache()->GetCacheParent(), alone);
    EXPECT_EQ(alone->GetRealSpline(), ToSpline(alone->GetCache()));
    ASSERT_NE(seen.line, nullptr);
    EXPECT_EQ(seen.line->GetPointR()[1], Vector(4, 0, 1));

    evaluate();
    EXPECT_EQ(contours, 2);
    EXPECT_EQ(seen.builds, 1);

    pulled->GetDataInstance()->SetReal(1000, 6.0f);
    pulled->SetDirty(DIRTY_DATA);
    evaluate();
    EXPECT_EQ(contours, 3);
    EXPECT_EQ(seen.builds, 2);
    EXPECT_EQ(seen.line->GetPointR()[1], Vector(6, 0, 1));
}
