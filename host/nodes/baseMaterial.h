#pragma once
// BaseMaterial: a named material kept in a document; texture tags refer to one by identity.

#include "host/nodes/baseList2D.h"

class BaseMaterial : public BaseList2D {
public:
    // A new material of MATERIAL_STANDARD (a Material, with its channels), owned by the caller until inserted into a
    // document; null for another type or when the allocation fails (AllocKind::OBJECT).
    static BaseMaterial* Alloc(LONG type);
    // Takes it out of its document and destroys it; null does nothing.
    static void Free(BaseMaterial*& mat);

    BaseMaterial* GetNext() const;
    BaseMaterial* GetPred() const;
    // The document the material sits in, or null.
    BaseDocument* GetDocument() const;

    // A copy with the name and container, in no document; null on failure.
    BaseMaterial* GetClone(LONG flags, AliasTrans* trans) const override;

protected:
    explicit BaseMaterial(LONG type) : BaseList2D(type) {}
};
