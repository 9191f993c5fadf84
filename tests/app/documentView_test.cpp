/*
 * Checks what standin::collectShownObjects reports for a document: which objects appear, in what
 * order, and with which world-space points, polygons and materials. Each test gets an empty
 * document from the fixture, builds a hierarchy in it and reads it back through shown(). The tests
 * with generators, instances or materials call standin::EvaluateDocument between those two steps.
 * Positions are whole numbers that float holds exactly, so points are compared for equality.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/app/documentView.h"
#include "host/evaluation/hierarchyHelp.h"
#include "host/geometry/splineObject.h"
#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/nodes/material.h"
#include "host/nodes/textureTag.h"
#include "host/nodes/nodeData.h"
#include "host/standin/evaluation.h"
#include "host/values/hostIds.h"
#include "tests/support/standinFixture.h"
#include "tests/support/testPlugins.h"

namespace {

const LONG TRIANGLE_GENERATOR = 1900301;

// A right triangle with its corner at the origin and legs of 1, so point 0 of a shown copy gives
// its offset directly. The three-index CPolygon repeats the third point as the fourth.
PolygonObject* triangle(const char* name) {
    PolygonObject* op = PolygonObject::Alloc(3, 1);
    Vector* p = op->GetPointW();
    p[0] = Vector(0.0f, 0.0f, 0.0f);
    p[1] = Vector(1.0f, 0.0f, 0.0f);
    p[2] = Vector(0.0f, 1.0f, 0.0f);
    op->GetPolygonW()[0] = CPolygon(0, 1, 2);
    op->SetName(name);
    return op;
}

// A generator with inputs whose cache is one triangle moved by (0, 0, 2) in its space.
class TriangleGenerator : public ObjectData {
public:
    BaseObject* GetVirtualObjects(BaseObject* /*op*/, HierarchyHelp* /*hh*/) override {
        // Named differently from the inputs, so a test can tell the cache from the objects below
        // the generator.
        PolygonObject* result = triangle("made");
        result->SetMl(MatrixMove(Vector(0.0f, 0.0f, 2.0f)));
        return result;
    }
};

class DocumentView : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
    }
    void TearDown() override {
        // Freed while the base fixture still stands, in the reverse order of SetUp.
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }

    // With a parent, op becomes its last child; without one it goes to the front of the top level,
    // so inserting A and then B at the top shows B before A. op must not be null.
    BaseObject* insert(BaseObject* op, BaseObject* parent, const Vector& position) {
        op->SetMl(MatrixMove(position));
        doc->InsertObject(op, parent, parent ? parent->GetDownLast() : nullptr);
        return op;
    }

    std::vector<standin::ShownObject> shown() {
        std::vector<standin::ShownObject> out;
        std::string error;
        // A non-fatal check, because the fatal ASSERT macros only compile in functions that return
        // void.
        EXPECT_TRUE(standin::collectShownObjects(*doc, out, error)) << error;
        return out;
    }

    BaseDocument* doc = nullptr;
};

void expectPoints(const standin::ShownObject& object, const std::vector<Vector>& expected) {
    SCOPED_TRACE(object.name);
    // Stops on a size mismatch, before the loop could read past the end of the points. It leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(object.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(object.points[i], expected[i]) << "point " << i;
}

TEST_F(DocumentView, PolygonObjectsInWorldSpaceInHierarchyOrder) {
    BaseObject* group = insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector(10.0f, 0.0f, 0.0f));
    insert(triangle("inner"), group, Vector(0.0f, 5.0f, 0.0f));
    // Shown after the group's subtree: the document's top level is walked in order.
    BaseObject* last = triangle("last");
    last->SetMl(MatrixMove(Vector(0.0f, 0.0f, -1.0f)));
    // Passing group as the predecessor puts this one behind it; insert() would have put it in
    // front.
    doc->InsertObject(last, nullptr, group);
    const auto objects = shown();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].name, "inner");
    // The offsets of group and child add up: (10, 0, 0) + (0, 5, 0) puts the triangle's corner at
    // (10, 5, 0).
    expectPoints(objects[0], {Vector(10.0f, 5.0f, 0.0f), Vector(11.0f, 5.0f, 0.0f), Vector(10.0f, 6.0f, 0.0f)});
    ASSERT_EQ(objects[0].polygons.size(), 1u);
    EXPECT_EQ(objects[0].polygons[0].c, objects[0].polygons[0].d);
    EXPECT_EQ(objects[1].name, "last");
    expectPoints(objects[1], {Vector(0.0f, 0.0f, -1.0f), Vector(1.0f, 0.0f, -1.0f), Vector(0.0f, 1.0f, -1.0f)});
}

TEST_F(DocumentView, APrimitiveShowsItsPolygonForm) {
    BaseObject* cube = insert(BaseObject::Alloc(OBJECT_CUBE), nullptr, Vector(0.0f, 100.0f, 0.0f));
    cube->SetName("box");
    cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(2.0f, 4.0f, 6.0f));
    // The document is not evaluated here, so the collection has to come up with the cube's
    // polygons without that step.
    const auto objects = shown();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, "box");
    ASSERT_EQ(objects[0].points.size(), 8u);
    EXPECT_EQ(objects[0].polygons.size(), 6u);
    // Centred on its position: x in [-1, 1], y in [98, 102], z in [-3, 3].
    for (const Vector& p : objects[0].points) {
        EXPECT_EQ(std::abs(p.x), 1.0f);
        EXPECT_EQ(std::abs(p.y - 100.0f), 2.0f);
        EXPECT_EQ(std::abs(p.z), 3.0f);
    }
}

TEST_F(DocumentView, AGeneratorShowsItsCacheInItsSpaceAndHidesItsInputs) {
    // The type has to be registered before BaseObject::Alloc can make an object from its id.
    ASSERT_TRUE(registerTestObject<TriangleGenerator>(TRIANGLE_GENERATOR, "Triangle",
                                                            OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT));
    BaseObject* generator = insert(BaseObject::Alloc(TRIANGLE_GENERATOR), nullptr, Vector(5.0f, 0.0f, 0.0f));
    ASSERT_NE(generator, nullptr);
    insert(triangle("input"), generator, Vector());
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    const auto objects = shown();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, "made");
    // Generator and cache offsets add up: (5, 0, 0) + (0, 0, 2) gives (5, 0, 2) for point 0.
    expectPoints(objects[0], {Vector(5.0f, 0.0f, 2.0f), Vector(6.0f, 0.0f, 2.0f), Vector(5.0f, 1.0f, 2.0f)});
}

TEST_F(DocumentView, AnInstanceShowsItsObjectWhereItStands) {
    BaseObject* cube = insert(BaseObject::Alloc(OBJECT_CUBE), nullptr, Vector(0.0f, 100.0f, 0.0f));
    cube->SetName("box");
    cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(2.0f, 2.0f, 2.0f));
    BaseObject* instance = BaseObject::Alloc(OBJECT_INSTANCE);
    ASSERT_NE(instance, nullptr);
    instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, cube);
    BaseObject* group = insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector(10.0f, 0.0f, 0.0f));
    // The instance's world position is (10, 0, 0) + (0, 0, 5); the cube's own height of 100 must
    // not carry over to the copy.
    insert(instance, group, Vector(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    const auto objects = shown();
    ASSERT_EQ(objects.size(), 2u);
    for (const auto& o : objects) EXPECT_EQ(o.name, "box");
    // The group went first at the top: the copy, centred on (10, 0, 5); then the original
    // where it stands.
    const Vector centres[] = {Vector(10.0f, 0.0f, 5.0f), Vector(0.0f, 100.0f, 0.0f)};
    for (size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(objects[k].points.size(), 8u);
        for (const Vector& p : objects[k].points) {
            EXPECT_EQ(std::abs(p.x - centres[k].x), 1.0f) << k;
            EXPECT_EQ(std::abs(p.y - centres[k].y), 1.0f) << k;
            EXPECT_EQ(std::abs(p.z - centres[k].z), 1.0f) << k;
        }
    }
}

TEST_F(DocumentView, ConsumedObjectsSplinesAndNullsShowNothing) {
    BaseObject* consumed = insert(triangle("consumed"), nullptr, Vector());
    // Touch marks the object as consumed: its own polygons are no longer shown, while the child
    // below it still is.
    consumed->Touch();
    insert(triangle("below the consumed one"), consumed, Vector());
    insert(SplineObject::Alloc(4, 0), nullptr, Vector());
    insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector());
    const auto objects = shown();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, "below the consumed one");
}

// Texture tags hand their material down: an object without any takes the nearest one above it
// that has some, a generator's cache its generator's; a tag restricted to a selection only
// reaches polygons of a selection of that name.
TEST_F(DocumentView, ObjectsWithoutTextureTagsTakeTheMaterialsAboveThem) {
    const auto material = [&](const char* name) {
        Material* mat = Material::Alloc();
        mat->SetName(name);
        doc->InsertMaterial(mat);
        return mat;
    };
    const auto tag = [](BaseObject* op, Material* mat, const char* restriction) {
        TextureTag* t = TextureTag::Alloc();
        t->SetMaterial(mat);
        t->GetDataInstance()->SetString(TEXTURETAG_RESTRICTION, String(restriction));
        op->InsertTag(t);
    };
    Material* bark = material("bark");
    Material* leaf = material("leaf");
    BaseObject* group = insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector());
    tag(group, bark, "");
    insert(triangle("plain"), group, Vector());
    // Its own leaf tag wins over the bark of the group and passes on to the child below.
    BaseObject* own = insert(triangle("own"), group, Vector());
    tag(own, leaf, "");
    insert(triangle("below own"), own, Vector());
    ASSERT_TRUE(registerTestObject<TriangleGenerator>(TRIANGLE_GENERATOR, "Triangle",
                                                            OBJECT_INFO_GENERATOR | OBJECT_INFO_INPUT));
    // Stands under bark but carries leaf, so made:leaf shows that the cache looks to its generator
    // before the group.
    BaseObject* generator = insert(BaseObject::Alloc(TRIANGLE_GENERATOR), group, Vector());
    tag(generator, leaf, "");
    BaseObject* restricted = insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector());
    tag(restricted, leaf, "chosen");
    insert(triangle("unselected"), restricted, Vector());
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    // Each entry joins an object's name and the material of its first polygon, with a dash if the
    // list is empty. The triangle under the restricted tag has no selection named chosen, so its
    // list has an entry but no material name in it.
    std::vector<std::string> materials;
    for (const standin::ShownObject& o : shown())
        materials.push_back(o.name + ":" + (o.polygonMaterials.empty() ? "-" : o.polygonMaterials[0]));
    // The later top-level object went first.
    EXPECT_EQ(materials, (std::vector<std::string>{"unselected:", "plain:bark", "own:leaf", "below own:leaf",
                                                   "made:leaf"}));
}

}  // namespace

namespace {

// A triangle at the end of a chain of 100,000 nulls, each moved by 1 along x: it shows at
// x + 100,000, found without a walk that takes stack for every level.
TEST_F(DocumentView, AChainAsDeepAsAHostHoldsIsWalked) {
    // top counts as the first null and the loop adds 99,999 more, so the offsets add up to
    // 100,000.
    BaseObject* top = insert(BaseObject::Alloc(OBJECT_NULL), nullptr, Vector(1, 0, 0));
    BaseObject* last = top;
    for (int i = 1; i < 100000; ++i) {
        BaseObject* next = BaseObject::Alloc(OBJECT_NULL);
        next->SetMl(MatrixMove(Vector(1, 0, 0)));
        next->InsertUnder(last);
        last = next;
    }
    PolygonObject* tri = PolygonObject::Alloc(3, 1);
    tri->GetPointW()[1] = Vector(1, 0, 0);
    tri->GetPointW()[2] = Vector(0, 1, 0);
    tri->GetPolygonW()[0] = CPolygon(0, 1, 2);
    tri->InsertUnder(last);
    const std::vector<standin::ShownObject> out = shown();
    ASSERT_EQ(out.size(), 1u);
    // Exact comparison still holds this far out: float represents every whole number up to
    // 16,777,216.
    expectPoints(out[0], {Vector(100000, 0, 0), Vector(100001, 0, 0), Vector(100000, 1, 0)});
}

}  // namespace
