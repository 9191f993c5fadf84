#pragma once
// CustomGuiData: base of a custom GUI plug-in (an editor widget for a data type). The host
// owns an instance once it is registered.

#include "host/values/hostTypes.h"

class BaseContainer;
class CDialog;

class CustomGuiData {
public:
    virtual ~CustomGuiData() = default;
    virtual LONG GetId() = 0;
    // A new widget for a parameter with these description settings; its dialog's handle, or
    // null when it cannot be made. The base makes none.
    virtual CDialog* Alloc(const BaseContainer& settings);
    // Destroys a widget Alloc made; userData is its dialog (a GeDialog*). The base does nothing.
    virtual void Free(CDialog* dialog, void* userData);
    virtual const CHAR* GetResourceSym() = 0;
    // Points table at the data types the GUI edits and answers their number.
    virtual LONG GetResourceDataType(LONG*& table) = 0;
};
