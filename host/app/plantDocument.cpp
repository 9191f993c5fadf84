#include "host/app/plantDocument.h"

#include "host/activeDocument.h"
#include "host/description.h"
#include "host/hostIds.h"
#include "host/matrix.h"

namespace standin {

namespace {

// The plug-in's objects as its menu offers them.
enum : LONG {
    MENU_VARIATION = 1011514,
    MENU_HYDRA = 1010598,
};

// Their parameters the plant sets.
enum : LONG {
    HYDRA_ARMS = 1500,        // real
    HYDRA_ARM_LENGTH = 1501,  // real
    VARIATION_MODE = 1000,    // long: 2 random
};

// Edits one parameter as the attribute editor does.
void set(BaseObject* op, LONG id, const GeData& value) { op->SetParameter(DescID(DescLevel(id)), value, 0); }

// A menu creation, named; null when the object cannot be made.
BaseObject* create(BaseDocument& doc, LONG type, const char* name) {
    BaseObject* op = createFromMenu(&doc, type);
    if (op) op->SetName(name);
    return op;
}

// Drags op in the object list to the end of parent's children.
void dragUnder(BaseObject* op, BaseObject* parent) {
    op->Remove();
    op->InsertUnderLast(parent);
}

// A Variation choosing at random between a leaf blade and a berry, both host primitives.
BaseObject* makeLeafChoice(BaseDocument& doc) {
    BaseObject* blade = create(doc, OBJECT_PLANE, "Blade");
    if (!blade) return nullptr;
    set(blade, PRIM_PLANE_WIDTH, 24.0f);
    set(blade, PRIM_PLANE_HEIGHT, 60.0f);
    BaseObject* berry = create(doc, OBJECT_SPHERE, "Berry");
    if (!berry) return nullptr;
    set(berry, PRIM_SPHERE_RAD, 9.0f);
    set(berry, PRIM_SPHERE_SUB, 8);
    BaseObject* choice = create(doc, MENU_VARIATION, "Leaf choice");
    if (!choice) return nullptr;
    set(choice, VARIATION_MODE, 2);
    dragUnder(blade, choice);
    dragUnder(berry, choice);
    return choice;
}

// A Hydra made while the leaf choice is selected, so that it carries it at its arm ends.
BaseObject* makeLeafFan(BaseDocument& doc, BaseObject* choice, int arms, float armLength) {
    doc.SetActiveObject(choice);
    BaseObject* fan = create(doc, MENU_HYDRA, "Leaf fan");
    if (!fan || fan->GetDown() != choice) return nullptr;
    set(fan, HYDRA_ARMS, static_cast<float>(arms));
    set(fan, HYDRA_ARM_LENGTH, armLength);
    return fan;
}

}  // namespace

bool buildPlantDocument(BaseDocument& doc, int nodeScale) {
    const int scale = nodeScale < 1 ? 1 : nodeScale;
    BaseObject* choice = makeLeafChoice(doc);
    if (!choice) return false;
    BaseObject* fan = makeLeafFan(doc, choice, 12 * scale, 120.0f);
    if (!fan) return false;
    fan->SetMl(MatrixMove(Vector(0.0f, 260.0f, 0.0f)));
    BaseObject* pot = create(doc, OBJECT_CUBE, "Pot");
    if (!pot) return false;
    set(pot, PRIM_CUBE_LEN, Vector(120.0f, 80.0f, 120.0f));
    pot->SetMl(MatrixMove(Vector(0.0f, 40.0f, 0.0f)));
    return true;
}

}  // namespace standin
