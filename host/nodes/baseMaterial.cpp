/*
 * Implements materials, their channels, and the texture tag's link to a material. The public Alloc
 * functions ask for an injected failure and then share Material::standinAlloc, which does not ask.
 * The tag stores the material's serial and looks it up on each read, so it yields null once the
 * material is destroyed.
 */
#include "host/nodes/baseMaterial.h"

#include <new>

#include "host/nodes/material.h"
#include "host/nodes/textureTag.h"
#include "host/standin/failureInjection.h"

BaseMaterial* BaseMaterial::Alloc(LONG type) {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    // Calls standinAlloc because Material::Alloc would ask for an injected failure a second time
    // within one request.
    return type == MATERIAL_STANDARD ? Material::standinAlloc() : nullptr;
}

void BaseMaterial::Free(BaseMaterial*& mat) {
    delete mat;
    mat = nullptr;
}

BaseMaterial* BaseMaterial::GetNext() const { return dynamic_cast<BaseMaterial*>(GeListNode::GetNext()); }
BaseMaterial* BaseMaterial::GetPred() const { return dynamic_cast<BaseMaterial*>(GeListNode::GetPred()); }

BaseDocument* BaseMaterial::GetDocument() const {
    // A material in no list has no head and therefore no document.
    GeListHead* head = GetListHead();
    return head ? head->GetDocument() : nullptr;
}

BaseMaterial* BaseMaterial::GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    // Makes a plain BaseMaterial of the same type, without channels; Material overrides this
    // function to bring its channels along.
    BaseMaterial* copy = new (std::nothrow) BaseMaterial(GetType());
    if (copy) copyBaseTo(*copy);
    return copy;
}

Material* Material::Alloc() {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    return standinAlloc();
}

Material* Material::standinAlloc() {
    Material* mat = new (std::nothrow) Material();
    if (mat) mat->_channelOn[CHANNEL_COLOR] = true;
    return mat;
}

BaseChannel* Material::GetChannel(LONG id) {
    // Valid ids run from 0 to CHANNEL_COUNT - 1. The lower bound is tested before the cast, which
    // would turn a negative id into a huge index. The pointer leads into the material itself and
    // is valid only while the material lives.
    return id >= 0 && id < CHANNEL_COUNT ? &_channels[static_cast<size_t>(id)] : nullptr;
}

// An id out of range reads as switched off; SetChannelState ignores such an id.
Bool Material::GetChannelState(LONG id) const { return id >= 0 && id < CHANNEL_COUNT && _channelOn[static_cast<size_t>(id)]; }

void Material::SetChannelState(LONG id, Bool on) {
    if (id >= 0 && id < CHANNEL_COUNT) _channelOn[static_cast<size_t>(id)] = on;
}

BaseMaterial* Material::GetClone(LONG /*flags*/, AliasTrans* /*trans*/) const {
    if (standin::allocationFails(standin::AllocKind::OBJECT)) return nullptr;
    // Constructed directly, not through standinAlloc: the colour channel's switch is copied from
    // the source with the others, so a colour channel turned off stays off.
    Material* copy = new (std::nothrow) Material();
    if (!copy) return nullptr;
    copyBaseTo(*copy);
    copy->_channels = _channels;
    copy->_channelOn = _channelOn;
    return copy;
}

BaseMaterial* TextureTag::GetMaterial() const { return dynamic_cast<BaseMaterial*>(BaseList2D::standinFind(_material)); }

TextureTag* TextureTag::Alloc() {
    if (standin::allocationFails(standin::AllocKind::TAG)) return nullptr;
    return new (std::nothrow) TextureTag();
}

void TextureTag::SetMaterial(BaseMaterial* mat) { _material = mat ? mat->standinSerial() : 0; }

BaseTag* TextureTag::cloneSelf() const {
    TextureTag* copy = new (std::nothrow) TextureTag();
    // The copy names the same material by serial; the material itself is not cloned.
    if (copy) copy->_material = _material;
    return copy;
}

Bool BaseChannel::SetData(const BaseContainer& settings) {
    _data.MergeContainer(settings);
    return true;
}
