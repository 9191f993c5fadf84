/*
 * Registers the curve editor with the host and makes and deletes its dialogs on request.
 * RegisterCurveGui fills the library table, installs it and then hands over the plug-in object
 * whose Alloc and Free govern each dialog's life.
 */
#include "cinemaPlugin/curveGuiData.h"

#include "cinemaPlugin/curveDataType.h"
#include "cinemaPlugin/curveGuiDialog.h"
#include "cinemaPlugin/hostEntry.h"
#include "host/interface/customGui.h"
#include "host/interface/registry.h"
#include "host/values/hostMemory.h"

namespace {

// The widget's library table, zeroed static storage for the life of the plug-in.
CustomGuiLibraryTable libraryTable;
LONG editedTypes[] = {ID_CURVEDATATYPE};

}  // namespace

LONG CurveGuiData::GetId() { return ID_CURVEGUI; }

CDialog* CurveGuiData::Alloc(const BaseContainer& settings) {
    return withoutExceptions("the curve editor", static_cast<CDialog*>(nullptr), [&]() -> CDialog* {
        iCurveGui* gui = HostNew<iCurveGui>(settings, this);
        return gui ? gui->Get() : nullptr;
    });
}

void CurveGuiData::Free(CDialog* dialog, void* userData) {
    if (!dialog || !userData) return;
    // Goes back through GeDialog because that is the pointer type stored in userData; a direct
    // cast to iCurveGui would be wrong if the base did not start at the same address.
    delete static_cast<iCurveGui*>(static_cast<GeDialog*>(userData));
}

const CHAR* CurveGuiData::GetResourceSym() { return "CURVE"; }

LONG CurveGuiData::GetResourceDataType(LONG*& table) {
    table = editedTypes;
    return 1;
}

Bool RegisterCurveGui() {
    FillBaseCustomGui(libraryTable);
    if (!InstallLibrary(ID_CURVEGUI, &libraryTable, 1000, sizeof libraryTable)) return false;
    return RegisterCustomGuiPlugin("CurveGuiData", 1, HostNew<CurveGuiData>());
}
