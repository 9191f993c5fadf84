#pragma once
// Custom GUIs: iCustomGui, the sub-dialog an editor widget shows for one parameter, with the
// value handed in and taken back as a TriState; and the widget library table a custom GUI
// plug-in installs. The host makes a widget through the plug-in's CustomGuiData::Alloc and
// destroys it through Free.

#include "host/interface/customGuiData.h"
#include "host/values/geData.h"
#include "host/interface/geDialog.h"
#include "host/values/triState.h"

// Layout modes of a custom GUI: how much room the host gives it.
enum : LONG {
    LAYOUTMODE_NORMAL = 1,
    LAYOUTMODE_MAXIMIZED = 2,
};

// The registered plug-in a widget belongs to: in the stand-in, its CustomGuiData.
using CUSTOMGUIPLUGIN = CustomGuiData;

class iCustomGui : public GeDialog {
public:
    iCustomGui(const BaseContainer& settings, CUSTOMGUIPLUGIN* plugin);

    // The base answers Message as GeDialog does.
    LONG Message(const BaseContainer& msg, BaseContainer& result) override;
    virtual Bool CustomGuiLayoutChanged() { return true; }
    virtual Bool SetDefaultForResEdit() { return false; }
    // The host hands the shown value; the base takes none (false).
    virtual Bool SetData(const TriState<GeData>& value);
    // The edited value; the base answers an empty one.
    virtual TriState<GeData> GetData();
    // The host changed the layout mode.
    virtual Bool LayoutModeChanged() { return true; }

    // LAYOUTMODE_NORMAL until the host sets another.
    LONG GetLayoutMode() const;
    CUSTOMGUIPLUGIN* GetPlugin() const { return _plugin; }

private:
    CUSTOMGUIPLUGIN* _plugin;
};

// The function table of a widget library: 520 bytes, filled with the host's defaults by
// FillBaseCustomGui before the plug-in installs it with InstallLibrary.
struct CustomGuiLibraryTable {
    LONG size;     // 520 once filled
    LONG version;  // CUSTOMGUI_LIBRARY_VERSION once filled
    unsigned char functions[512];
};
static_assert(sizeof(CustomGuiLibraryTable) == 520, "the host's table size");

constexpr LONG CUSTOMGUI_LIBRARY_VERSION = 1;

void FillBaseCustomGui(CustomGuiLibraryTable& table);
