#pragma once
// What the stand-in keeps of a dialog: its gadget tree with every gadget's id, kind, flags,
// size, text, value, range, format and enable state; its layout mode; and the logs of its
// layout changes and of the messages it sent its parent. Tests and host drivers read and
// drive dialogs through these.

#include <functional>
#include <memory>
#include <vector>

#include "host/interface/bitmapButton.h"
#include "host/values/baseContainer.h"
#include "host/interface/geDialog.h"

class iCustomGui;

namespace standin {

enum class GadgetKind {
    ROOT,  // the dialog itself
    GROUP,
    SCROLL_GROUP,
    USER_AREA,
    STATIC_TEXT,
    EDIT_NUMBER_ARROWS,
    EDIT_TEXT,
    CUSTOM_GUI,
    DIALOG_GROUP,  // the OK and Cancel buttons (AddDlgGroup)
};

struct Gadget {
    GadgetKind kind = GadgetKind::ROOT;
    LONG id = 0;
    LONG flags = 0;
    LONG width = 0, height = 0;  // minimum size
    LONG columns = 0, rows = 0;  // a group's
    LONG groupFlags = 0;
    LONG borderStyle = 0;
    String text;  // a static text's or a group's title
    bool enabled = true;
    GeData value;  // what SetReal or SetString stored, or a user typed
    bool hasRange = false;
    Real minimum = 0.0f, maximum = 0.0f, step = 0.0f;
    LONG format = 0;
    GeUserArea* userArea = nullptr;  // attached to a user-area gadget, lent
    LONG userAreaFlags = 0;          // given when it was attached
    LONG scrollType = 0;             // a scroll group's
    std::vector<LONG> borderSpace;   // a group's left, top, right, bottom; empty when not set
    LONG customGuiType = 0;
    std::unique_ptr<BaseCustomGui> customGui;  // a custom GUI gadget's
    LONG dialogButtons = 0;                    // a dialog group's DLG_OK / DLG_CANCEL bits
    std::vector<std::unique_ptr<Gadget>> children;

    // The first gadget with the id, this one included, depth first; null when none.
    Gadget* find(LONG gadgetId);
    const Gadget* find(LONG gadgetId) const;
    // Ids of the children, in order.
    std::vector<LONG> childIds() const;
};

struct LayoutEvent {
    enum class Kind { FLUSH, CHANGED };
    Kind kind;
    LONG id;
    bool answer;
};

class DialogRecord {
public:
    DialogRecord();

    Gadget root;
    // The groups layout calls go into, innermost last; the root at the bottom.
    std::vector<Gadget*> open;
    String title;
    LONG id = 0;
    LONG layoutMode = 1;  // LAYOUTMODE_NORMAL
    std::vector<LayoutEvent> layoutLog;
    std::vector<BaseContainer> parentMessages;
    // Where SendParentMessage delivers; none by default.
    std::function<void(const BaseContainer&)> parent;

    // The dialog's opening: how often, how and for which plug-in (DLG_TYPE_MODAL and 0 for a
    // modal dialog), where it was asked to appear, whether it is open now, and the results of
    // its Close calls in order.
    long opens = 0;
    LONG dialogType = 0, pluginId = 0, subId = 0;
    struct Placement { LONG x, y, w, h; } openedAt = {0, 0, 0, 0};
    bool isOpen = false;
    std::vector<Bool> closes;
    struct RestoredLayout { LONG pluginId, subId; void* secret; };
    std::vector<RestoredLayout> restoredLayouts;

    // Removes every gadget; layout calls start again at the root.
    void clearLayout();

    // Appends a gadget to the innermost open group.
    Gadget& add(GadgetKind kind, LONG gadgetId, LONG flags, LONG w, LONG h);
};

// The gadget with that id, or null.
const Gadget* findGadget(const GeDialog& dialog, LONG id);

// As the host would: sets the layout mode and tells the GUI (LayoutModeChanged's answer).
bool changeLayoutMode(iCustomGui& gui, LONG mode);

// As a user editing a field: the value is stored in the gadget, then the dialog gets the
// action message (BFM_ACTION_ID = id, BFM_ACTION_VALUE = value). False when no gadget has the
// id; else what the dialog's Message answered, as a bool.
bool editField(GeDialog& dialog, LONG id, const GeData& value);

// As a user pressing a button (IDC_OK, ...) or a gadget: the dialog gets the action message
// (BFM_ACTION_ID = id). False when no gadget has the id and it is no button of a dialog group;
// else what the dialog's Message answered, as a bool.
bool pressButton(GeDialog& dialog, LONG id);

}  // namespace standin
