#include "host/app/plantDocument.h"

#include "host/hostIds.h"
#include "host/matrix.h"

namespace standin {

namespace {

BaseObject* make(BaseDocument& doc, LONG type, const char* name, BaseObject* parent, BaseObject* pred,
                 const Vector& position) {
    BaseObject* op = BaseObject::Alloc(type);
    if (!op) return nullptr;
    op->SetName(name);
    op->SetMl(MatrixMove(position));
    doc.InsertObject(op, parent, pred);
    return op;
}

}  // namespace

// Until the plug-in's objects can be built into a document, a stand-in for a potted plant
// made of the host's own solids.
bool buildPlantDocument(BaseDocument& doc) {
    BaseObject* plant = make(doc, OBJECT_NULL, "Plant", nullptr, nullptr, Vector(0.0f, 0.0f, 0.0f));
    if (!plant) return false;
    BaseObject* pot = make(doc, OBJECT_CUBE, "Pot", plant, nullptr, Vector(0.0f, 40.0f, 0.0f));
    if (!pot) return false;
    pot->GetDataInstance()->SetVector(PRIM_CUBE_LEN, Vector(120.0f, 80.0f, 120.0f));
    BaseObject* crown = make(doc, OBJECT_SPHERE, "Crown", plant, pot, Vector(0.0f, 260.0f, 0.0f));
    if (!crown) return false;
    crown->GetDataInstance()->SetReal(PRIM_SPHERE_RAD, 120.0f);
    crown->GetDataInstance()->SetLong(PRIM_SPHERE_SUB, 16);
    return make(doc, OBJECT_PLANE, "Ground", nullptr, plant, Vector(0.0f, 0.0f, 0.0f)) != nullptr;
}

}  // namespace standin
