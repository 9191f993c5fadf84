#include "host/nodes/baseMaterial.h"

#include <new>

#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"

BaseMaterial* BaseMaterial::Alloc(LONG type) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return type == MATERIAL_STANDARD ? new (std::nothrow) BaseMaterial(type) : nullptr;
}

void BaseMaterial::Free(BaseMaterial*& mat) {
    delete mat;
    mat = nullptr;
}

BaseMaterial* BaseMaterial::GetNext() const { return dynamic_cast<BaseMaterial*>(GeListNode::GetNext()); }
BaseMaterial* BaseMaterial::GetPred() const { return dynamic_cast<BaseMaterial*>(GeListNode::GetPred()); }

BaseDocument* BaseMaterial::GetDocument() const {
    GeListHead* head = GetListHead();
    return head ? head->GetDocument() : nullptr;
}

BaseMaterial* BaseMaterial::GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    BaseMaterial* copy = new (std::nothrow) BaseMaterial(GetType());
    if (copy) copyBaseTo(*copy);
    return copy;
}

BaseMaterial* TextureTag::GetMaterial() const { return dynamic_cast<BaseMaterial*>(BaseList2D::standinFind(_material)); }

void TextureTag::SetMaterial(BaseMaterial* mat) { _material = mat ? mat->standinSerial() : 0; }

BaseTag* TextureTag::cloneSelf() const {
    TextureTag* copy = new (std::nothrow) TextureTag();
    if (copy) copy->_material = _material;
    return copy;
}
