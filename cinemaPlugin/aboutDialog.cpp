/*
 * Builds a modal dialog as one column of gadgets and then answers its events. CreateLayout lets
 * the base class start the layout, adds the image, the texts and the button inside one group, and
 * Command later recognises the button by its id.
 */
#include "cinemaPlugin/aboutDialog.h"

#include "cinemaPlugin/hostEntry.h"
#include "core/foundation/coreVersion.h"
#include "host/files/fileServices.h"
#include "host/files/resource.h"
#include "host/interface/bitmapButton.h"

namespace {

enum : LONG {
    ABOUT_DIALOG_TITLE = 10012,
    SPLASH_MIN_SIZE = 10,
};

const char* const SPLASH_FILE = "sylvo4.tif";
const char* const CREDITS = "Made by the Sylvo developers.";
const char* const WEB_ADDRESS = "https://sylvo.example.org";

}  // namespace

Bool AboutDialog::CreateLayout() {
    return withoutExceptions("a dialog", Bool(false), [&]() -> Bool {
        GeModalDialog::CreateLayout();
        SetTitle(GeLoadString(ABOUT_DIALOG_TITLE));
        // The 5 is the number of rows: the image, three texts and the OK group. A further gadget
        // needs it raised, and the group must be closed by GroupEnd.
        GroupBegin(ABOUT_GROUP, 0, 0, 5, String(), 0);
        // A plain image, not a button.
        BaseContainer settings;
        settings.SetBool(BITMAPBUTTON_BUTTON, false);
        auto* splash = static_cast<BitmapButtonCustomGui*>(AddCustomGui(
            ABOUT_SPLASH, CUSTOMGUI_BITMAPBUTTON, String("Splash"), 0, SPLASH_MIN_SIZE, SPLASH_MIN_SIZE, settings));
        // Without the image the gadget stays empty.
        Filename found;
        // The order of the tests matters: splash may be null, and found holds a path only once the
        // search has succeeded.
        if (splash && GeSearchFile(GeGetPluginPath(), Filename(SPLASH_FILE), &found)) splash->SetImage(found, false);
        AddStaticText(ABOUT_VERSION, 0, 0, 0,
                      String("Core Version ") + String(sy::coreVersion) + String(" (") + String(sy::coreBuildDate) +
                          String(")"),
                      0);
        AddStaticText(ABOUT_CREDITS, 0, 0, 0, String(CREDITS), 0);
        AddStaticText(ABOUT_WEB, 0, 0, 0, String(WEB_ADDRESS), 0);
        // This group supplies the button whose id, IDC_OK, Command waits for.
        AddDlgGroup(DLG_OK);
        GroupEnd();
        return true;
    });
}

Bool AboutDialog::InitValues() { return true; }

Bool AboutDialog::Command(LONG id, const BaseContainer& msg) {
    if (id == IDC_OK) {
        Close(false);
        return true;
    }
    return GeModalDialog::Command(id, msg);
}

LONG AboutDialog::Message(const BaseContainer& msg, BaseContainer& result) { return GeModalDialog::Message(msg, result); }
