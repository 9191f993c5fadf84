/*
 * Makes, frees and copies materials on the heap, with scripted failures checked before a material
 * is made, and copies texture tags.
 */
#include "host/textureTag.h"

#include <new>

#include "host/failureInjection.h"

BaseMaterial* BaseMaterial::Alloc(LONG type) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return new (std::nothrow) BaseMaterial(type);
}

void BaseMaterial::Free(BaseMaterial*& mat) {
    delete mat;
    mat = nullptr;
}

BaseMaterial* BaseMaterial::GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    BaseMaterial* copy = new (std::nothrow) BaseMaterial(GetType());
    if (copy) copyBaseTo(*copy);
    return copy;
}

BaseTag* TextureTag::cloneSelf() const {
    TextureTag* copy = new (std::nothrow) TextureTag();
    // Both tags then point to the same material, which is not cloned along.
    if (copy) copy->_material = _material;
    return copy;
}
