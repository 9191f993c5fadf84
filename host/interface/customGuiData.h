#pragma once
// CustomGuiData: base of a custom GUI plug-in (an editor widget for a data type). The host
// owns an instance once it is registered.

#include "host/values/hostTypes.h"

class CustomGuiData {
public:
    virtual ~CustomGuiData() = default;
    virtual LONG GetId() = 0;
    virtual const CHAR* GetResourceSym() = 0;
    // Points table at the data types the GUI edits and answers their number.
    virtual LONG GetResourceDataType(LONG*& table) = 0;
};
