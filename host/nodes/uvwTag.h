#pragma once
// UVWTag (TAG_UVW): one UVWStruct per polygon, the texture coordinates u, v, w of its four
// corners in x, y, z.

#include "host/nodes/variableTag.h"
#include "host/values/vector.h"

struct UVWStruct {
    Vector a, b, c, d;
};

class UVWTag : public VariableTag {
public:
    // Entry i; zeros when i is out of range.
    UVWStruct Get(LONG i) const;
    // Stores entry i; does nothing when i is out of range.
    void Set(LONG i, const UVWStruct& uvw);

    // A free UVW tag of count zeroed entries; null on failure.
    static UVWTag* Alloc(LONG count);
    static void Free(UVWTag*& tag);

    static UVWTag* standinAlloc(LONG count);

protected:
    UVWTag() : VariableTag(TAG_UVW, sizeof(UVWStruct)) {}
    BaseTag* cloneSelf() const override;
};
