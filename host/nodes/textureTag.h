#pragma once
// TextureTag (TAG_TEXTURE): puts a material on its object and, being hierarchical, on the
// objects below. The material is named by identity and read as null once it is freed.

#include "host/nodes/baseTag.h"

class BaseMaterial;

class TextureTag : public BaseTag {
public:
    TextureTag() : BaseTag(TAG_TEXTURE) {}
    // A new tag, not attached; null on failure (kind TAG).
    static TextureTag* Alloc();
    // The material, alive, or null.
    BaseMaterial* GetMaterial() const;
    // Null clears it.
    void SetMaterial(BaseMaterial* mat);

protected:
    BaseTag* cloneSelf() const override;

private:
    unsigned long long _material = 0;  // the material's link number
};
