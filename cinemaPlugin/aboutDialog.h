#pragma once
// AboutDialog: the modal About dialog: the splash image, the core's version line, the credits
// and the makers' web address, and an OK button that closes it.

#include "host/interface/geModalDialog.h"

enum : LONG {
    ABOUT_GROUP = 1000,
    ABOUT_SPLASH = 1001,
    ABOUT_VERSION = 1002,
    ABOUT_CREDITS = 1003,
    ABOUT_WEB = 1004,
};

class AboutDialog : public GeModalDialog {
public:
    Bool CreateLayout() override;
    Bool InitValues() override;
    // OK closes the dialog; anything else goes to the base.
    Bool Command(LONG id, const BaseContainer& msg) override;
    LONG Message(const BaseContainer& msg, BaseContainer& result) override;
};
