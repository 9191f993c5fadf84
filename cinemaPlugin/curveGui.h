#pragma once
// The curve editor widget's registration: its library table and custom GUI entry, so that
// curve parameters name an editor the host knows.

#include "host/interface/customGuiData.h"

class CurveGuiData : public CustomGuiData {
public:
    LONG GetId() override;
    const CHAR* GetResourceSym() override;
    LONG GetResourceDataType(LONG*& table) override;
};

// Installs the widget's library and registers the widget; false when the host refuses either.
Bool RegisterCurveGui();
