/*
 * Supplies the neutral defaults of custom widgets: no dialog is allocated, no value is taken or
 * given, and messages go on to GeDialog.
 */
#include "host/interface/customGui.h"

#include <cstring>

#include "host/standin/geDialog.h"

CDialog* CustomGuiData::Alloc(const BaseContainer&) { return nullptr; }

void CustomGuiData::Free(CDialog*, void*) {}

iCustomGui::iCustomGui(const BaseContainer&, CUSTOMGUIPLUGIN* plugin) : _plugin(plugin) {}

LONG iCustomGui::Message(const BaseContainer& msg, BaseContainer& result) { return GeDialog::Message(msg, result); }

Bool iCustomGui::SetData(const TriState<GeData>&) { return false; }

TriState<GeData> iCustomGui::GetData() { return TriState<GeData>(); }

LONG iCustomGui::GetLayoutMode() const { return standin::dialogRecord(*this).layoutMode; }

// Zeroes the whole table first, so the function area holds no stale bytes, then writes size and
// version, which the zeroing would otherwise erase.
void FillBaseCustomGui(CustomGuiLibraryTable& table) {
    std::memset(&table, 0, sizeof table);
    table.size = static_cast<LONG>(sizeof table);
    table.version = CUSTOMGUI_LIBRARY_VERSION;
}
