#pragma once
// The curve editor widget's registration: its library table and custom GUI entry, through
// which the host makes an editor (iCurveGui) for every curve parameter it shows.

#include "host/interface/customGuiData.h"

class CurveGuiData : public CustomGuiData {
public:
    LONG GetId() override;
    // A new iCurveGui for a parameter with these settings (integer 1000 is the unit); its
    // dialog's handle, null when it cannot be made.
    CDialog* Alloc(const BaseContainer& settings) override;
    // Deletes the iCurveGui that userData (its GeDialog) is; nothing when either is null.
    void Free(CDialog* dialog, void* userData) override;
    const CHAR* GetResourceSym() override;
    LONG GetResourceDataType(LONG*& table) override;
};

// Installs the widget's library and registers the widget; false when the host refuses either.
Bool RegisterCurveGui();
