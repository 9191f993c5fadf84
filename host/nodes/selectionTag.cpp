/*
 * Clones a selection tag together with its selection, or answers null.
 */
#include "host/nodes/selectionTag.h"

#include <new>

BaseTag* SelectionTag::cloneSelf() const {
    SelectionTag* copy = new (std::nothrow) SelectionTag();
    if (copy) copy->_select = _select;
    return copy;
}
