#pragma once
// SelectionTag (TAG_POLYGONSELECTION): a named selection of polygons; its name is the
// selection's name.

#include "host/nodes/baseSelect.h"
#include "host/nodes/baseTag.h"

class SelectionTag : public BaseTag {
public:
    SelectionTag() : BaseTag(TAG_POLYGONSELECTION) {}
    // The tag's selection, lent.
    BaseSelect* GetBaseSelect() { return &_select; }

protected:
    BaseTag* cloneSelf() const override;

private:
    BaseSelect _select;
};
