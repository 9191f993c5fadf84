#pragma once
// What the stand-in keeps of a dialog: its gadget tree with every gadget's id, kind, flags,
// size, text, value, range, format and enable state; its layout mode; and the logs of its
// layout changes and of the messages it sent its parent. Tests and host drivers read and
// drive dialogs through these.

#include <functional>
#include <memory>
#include <vector>

#include "host/values/baseContainer.h"
#include "host/interface/geDialog.h"

class iCustomGui;

namespace standin {

enum class GadgetKind {
    ROOT,  // the dialog itself
    GROUP,
    USER_AREA,
    STATIC_TEXT,
    EDIT_NUMBER_ARROWS,
    EDIT_TEXT,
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

}  // namespace standin
