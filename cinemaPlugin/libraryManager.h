#pragma once
// The library manager: a command that opens a non-modal dialog "Sylvo Library Manager" with a
// scrolling list of one row, an icon and the labels "Latin Name" and "Name". The command owns
// its dialog, the dialog its icon. Registered only by RegisterLibraryManager, which start-up
// does not call.

#include "cinemaPlugin/icon.h"
#include "host/interface/commandData.h"
#include "host/interface/geDialog.h"

class LibraryManagerDialog : public GeDialog {
public:
    // The icon shows the plug-in's own image (res/icons/ketterby.tif under the plug-in path).
    LibraryManagerDialog();

    // The title, a scroll group holding a group of three columns, and the row in it; answers
    // what the host's layout answered.
    Bool CreateLayout() override;
    // True; nothing to fill.
    Bool InitValues() override;
    // The host's answer.
    LONG Message(const BaseContainer& msg, BaseContainer& result) override;

    // The row: the icon's user area, then the two labels.
    void CreateDynamicGroup();

private:
    Icon _icon;
};

class LibraryManager : public CommandData {
public:
    // Opens the dialog, non-modal; every execution opens the same dialog.
    Bool Execute(BaseDocument* doc) override;
    // The host's default: always available.
    LONG GetState(BaseDocument* doc) override;
    // Puts the dialog back where the saved layout had it.
    Bool RestoreLayout(void* secret) override;

    // For tests: the dialog the command opens.
    LibraryManagerDialog& dialog() { return _dialog; }

private:
    LibraryManagerDialog _dialog;
};

// Registers the command as "Library Manager" (id 1010000); false, registering nothing, when
// the command cannot be made, else the host's answer.
bool RegisterLibraryManager();
