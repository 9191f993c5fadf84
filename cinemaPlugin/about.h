#pragma once
// About: the command that opens the About dialog, modally, anew on every execution. Instances
// without a title also serve as the plug-in menu's separators.

#include "cinemaPlugin/aboutDialog.h"
#include "host/interface/commandData.h"

class About : public CommandData {
public:
    // What opening the dialog answers.
    Bool Execute(BaseDocument* doc) override;
    LONG GetState(BaseDocument* doc) override;
    Bool RestoreLayout(void* secret) override;

    // The dialog, for the host side and tests.
    AboutDialog& Dialog() { return _dialog; }

private:
    AboutDialog _dialog;
};

// Registers the About command under "#$05" followed by string 10011; what the host answers,
// false when no instance can be made.
bool RegisterAbout();
