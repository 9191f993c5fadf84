#include "cinemaPlugin/curveGui.h"

#include "cinemaPlugin/curveDataType.h"
#include "host/interface/registry.h"
#include "host/values/hostMemory.h"

namespace {

// The widget's library table, for the life of the plug-in.
unsigned char libraryTable[520];
LONG editedTypes[] = {ID_CURVEDATATYPE};

}  // namespace

LONG CurveGuiData::GetId() { return ID_CURVEGUI; }

const CHAR* CurveGuiData::GetResourceSym() { return "CURVE"; }

LONG CurveGuiData::GetResourceDataType(LONG*& table) {
    table = editedTypes;
    return 1;
}

Bool RegisterCurveGui() {
    if (!InstallLibrary(ID_CURVEGUI, libraryTable, 1000, sizeof libraryTable)) return false;
    return RegisterCustomGuiPlugin("CurveGuiData", 1, HostNew<CurveGuiData>());
}
