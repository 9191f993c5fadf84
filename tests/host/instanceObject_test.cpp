// The instance object: evaluated, it holds a copy of what the object it links shows, placed
// where the instance stands; a link to itself, to what holds it or round through other
// instances shows nothing and ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/geometry/modelingCommand.h"
#include "host/geometry/polygonObject.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/evaluation.h"
#include "host/standin/hostString.h"
#include "host/values/hostIds.h"
#include "tests/support/standinFixture.h"

namespace {

class InstanceObject : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        doc = BaseDocument::Alloc();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        WithStandin::TearDown();
    }
    // op placed at position, last under parent (or last at the top).
    BaseObject* add(LONG type, const char* name, BaseObject* parent, const Vector& position) {
        BaseObject* op = BaseObject::Alloc(type);
        EXPECT_NE(op, nullptr);
        op->SetName(name);
        op->SetMl(MatrixMove(position));
        BaseObject* pred = parent ? parent->GetDownLast() : nullptr;
        if (!parent)
            for (pred = doc->GetFirstObject(); pred && pred->GetNext();) pred = pred->GetNext();
        doc->InsertObject(op, parent, pred);
        return op;
    }
    BaseObject* instanceOf(BaseObject* target, const char* name, BaseObject* parent, const Vector& position) {
        BaseObject* op = add(OBJECT_INSTANCE, name, parent, position);
        op->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, target);
        return op;
    }
    BaseDocument* doc = nullptr;
};

// The polygon objects of a converted copy, counted with their points.
void countPolygons(const BaseObject* op, int& objects, LONG& points) {
    for (; op; op = op->GetNext()) {
        if (const auto* poly = dynamic_cast<const PolygonObject*>(op)) {
            ++objects;
            points += poly->GetPointCount();
        }
        countPolygons(op->GetDown(), objects, points);
    }
}

TEST_F(InstanceObject, HoldsACopyOfTheLinkedHierarchyWhereItStands) {
    BaseObject* group = add(OBJECT_NULL, "group", nullptr, Vector(100, 0, 0));
    BaseObject* cube = add(OBJECT_CUBE, "cube", group, Vector(0, 10, 0));
    cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(2, 2, 2));
    BaseObject* instance = instanceOf(group, "copy", nullptr, Vector(0, 0, 5));
    ASSERT_TRUE(standin::EvaluateDocument(doc));

    BaseObject* copy = instance->GetCache();
    ASSERT_NE(copy, nullptr);
    // The group's own placement is left out, its child's kept: the cube's centre is 10 above
    // the instance.
    EXPECT_EQ(copy->GetMl().off, Vector(0, 0, 0));
    PolygonObject* box = dynamic_cast<PolygonObject*>(copy->GetDown());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(standin::text(box->GetName()), "cube");
    ASSERT_EQ(box->GetPointCount(), 8);
    const Matrix world = instance->GetMg() * copy->GetMl() * box->GetMl();
    for (LONG i = 0; i < 8; ++i) {
        const Vector p = world * box->GetPointR()[i];
        EXPECT_EQ(std::fabs(p.x), 1.0f);
        EXPECT_EQ(std::fabs(p.y - 10.0f), 1.0f);
        EXPECT_EQ(std::fabs(p.z - 5.0f), 1.0f);
    }

    // Unchanged, the copy is kept; a changed original is copied anew.
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(instance->GetCache(), copy);
    cube->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(4, 4, 4));
    cube->Message(MSG_UPDATE);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    ASSERT_NE(instance->GetCache(), nullptr);
    const auto* bigger = dynamic_cast<PolygonObject*>(instance->GetCache()->GetDown());
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(std::fabs(bigger->GetPointR()[0].x), 2.0f);

    // The original goes: the instance shows nothing.
    BaseObject::Free(group);
    ASSERT_TRUE(standin::EvaluateDocument(doc));
    EXPECT_EQ(instance->GetCache(), nullptr);
}

TEST_F(InstanceObject, ConvertsToItsCopy) {
    BaseObject* cube = add(OBJECT_CUBE, "cube", nullptr, Vector(50, 0, 0));
    BaseObject* instance = instanceOf(cube, "copy", nullptr, Vector(0, 0, 5));
    ModelingCommandData cd;
    cd.doc = doc;
    cd.op = instance;
    ASSERT_TRUE(SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, cd));
    ASSERT_NE(cd.result, nullptr);
    int objects = 0;
    LONG points = 0;
    countPolygons(cd.result, objects, points);
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(points, 8);
    // The result stands where the instance stands.
    EXPECT_EQ(cd.result->GetMl().off, Vector(0, 0, 5));
    BaseObject::Free(cd.result);
}

TEST_F(InstanceObject, ALinkBackToItselfShowsNothingAndEnds) {
    // Each case links the instance (marked *) to an object that holds it or leads back to it.
    struct Case {
        const char* what;
        int target;  // 0 itself, 1 its parent, 2 its grandparent, 3 the parent of a second
                     // instance that links back to the first one's parent
    };
    const Case cases[] = {{"itself", 0}, {"its parent", 1}, {"its grandparent", 2}, {"round two instances", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseObject* top = add(OBJECT_NULL, "top", nullptr, Vector());
        BaseObject* parent = add(OBJECT_NULL, "parent", top, Vector());
        add(OBJECT_CUBE, "cube", parent, Vector());
        BaseObject* instance = instanceOf(nullptr, "instance", parent, Vector());
        BaseObject* other = add(OBJECT_NULL, "other", nullptr, Vector());
        add(OBJECT_CUBE, "other cube", other, Vector());
        BaseObject* target = c.target == 0 ? instance : c.target == 1 ? parent : c.target == 2 ? top : other;
        instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, target);
        BaseObject* back = c.target == 3 ? instanceOf(parent, "back", other, Vector()) : nullptr;
        ASSERT_TRUE(standin::EvaluateDocument(doc));
        if (c.target < 3) {
            EXPECT_EQ(instance->GetCache(), nullptr);
        } else {
            // Each instance copies the other's group once; the copy of itself inside it shows
            // nothing.
            int objects = 0;
            LONG points = 0;
            ASSERT_NE(instance->GetCache(), nullptr);
            countPolygons(instance->GetCache(), objects, points);
            EXPECT_EQ(objects, 2);  // the other cube and, through the second instance, this cube
            objects = 0;
            ASSERT_NE(back->GetCache(), nullptr);
            countPolygons(back->GetCache(), objects, points);
            EXPECT_EQ(objects, 2);
        }
        BaseObject::Free(top);
        BaseObject::Free(other);
    }
}

}  // namespace
