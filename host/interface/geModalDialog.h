#pragma once
// GeModalDialog: a dialog shown modally. The stand-in shows nothing: Open lays the dialog out
// afresh (CreateLayout, then InitValues) and answers at once, leaving it open; a test then
// presses a button (standin::pressButton) or calls Command, and the dialog closes itself.

#include "host/interface/geDialog.h"

class GeModalDialog : public GeDialog {
public:
    // Position and size -1, -1, 0, 0: the host's defaults. False when CreateLayout or
    // InitValues answers false (the dialog is then not open).
    Bool Open(LONG x = -1, LONG y = -1, LONG w = 0, LONG h = 0);
};
