#pragma once
// Materials and the texture tag (TAG_TEXTURE) that puts one on an object. The tag is
// hierarchical: it applies to the objects below its own. Of a material only its identity
// matters here.

#include "host/baseTag.h"

enum : LONG {
    TAG_TEXTURE = 5616,
    MATERIAL_STANDARD = 5703,
};

class BaseMaterial : public BaseList2D {
public:
    // A new material, owned by the caller; null on failure (OBJECT failures).
    static BaseMaterial* Alloc(LONG type = MATERIAL_STANDARD);
    static void Free(BaseMaterial*& mat);
    BaseMaterial* GetClone(LONG flags, AliasTrans* trans) const override;

private:
    explicit BaseMaterial(LONG type) : BaseList2D(type) {}
};

class TextureTag : public BaseTag {
public:
    TextureTag() : BaseTag(TAG_TEXTURE) {}
    LONG GetInfo() const override { return TAG_INFO_HIERARCHICAL; }
    // The material is a weak reference: the tag never frees it, and it must outlive the tag's
    // use of it.
    BaseMaterial* GetMaterial() const { return _material; }
    void SetMaterial(BaseMaterial* mat) { _material = mat; }

protected:
    BaseTag* cloneSelf() const override;

private:
    BaseMaterial* _material = nullptr;
};
