/*
 * Builds and searches the gadget tree behind a dialog and plays the user's part on it. New gadgets
 * go into the innermost open group. editField and pressButton look an id up in the tree first, so
 * an unknown one never reaches the dialog's Message.
 */
#include "host/standin/geDialog.h"

#include "host/interface/bitmapButton.h"
#include "host/interface/customGui.h"

namespace standin {

Gadget* Gadget::find(LONG gadgetId) {
    // The root is passed over, so its default id 0 cannot answer a search for a gadget 0.
    if (kind != GadgetKind::ROOT && id == gadgetId) return this;
    for (const std::unique_ptr<Gadget>& child : children)
        if (Gadget* g = child->find(gadgetId)) return g;
    return nullptr;
}

const Gadget* Gadget::find(LONG gadgetId) const { return const_cast<Gadget*>(this)->find(gadgetId); }

std::vector<LONG> Gadget::childIds() const {
    std::vector<LONG> ids;
    for (const std::unique_ptr<Gadget>& child : children) ids.push_back(child->id);
    return ids;
}

DialogRecord::DialogRecord() : open{&root} {}

Gadget& DialogRecord::add(GadgetKind kind, LONG gadgetId, LONG flags, LONG w, LONG h) {
    std::unique_ptr<Gadget> g(new Gadget);
    g->kind = kind;
    g->id = gadgetId;
    g->flags = flags;
    g->width = w;
    g->height = h;
    // Stays valid after the move: the gadget keeps its heap address.
    Gadget& added = *g;
    open.back()->children.push_back(std::move(g));
    return added;
}

void DialogRecord::clearLayout() {
    root.children.clear();
    // Groups on the stack may just have been destroyed, so it restarts with the root alone.
    open.assign(1, &root);
}

DialogRecord& dialogRecord(const GeDialog& dialog) { return *dialog._record; }

const Gadget* findGadget(const GeDialog& dialog, LONG id) { return dialogRecord(dialog).root.find(id); }

bool changeLayoutMode(iCustomGui& gui, LONG mode) {
    dialogRecord(gui).layoutMode = mode;
    return gui.LayoutModeChanged();
}

bool editField(GeDialog& dialog, LONG id, const GeData& value) {
    Gadget* g = dialogRecord(dialog).root.find(id);
    if (!g) return false;
    // Stored first, so a handler that reads the gadget finds the new value.
    g->value = value;
    BaseContainer msg(BFM_ACTION);
    msg.SetLong(BFM_ACTION_ID, id);
    msg.SetData(BFM_ACTION_VALUE, value);
    BaseContainer result;
    return dialog.Message(msg, result) != 0;
}

namespace {

// Whether a dialog group under g has the button that sends id.
bool hasButton(const Gadget& g, LONG id) {
    if (g.kind == GadgetKind::DIALOG_GROUP && ((id == IDC_OK && (g.dialogButtons & DLG_OK)) ||
                                               (id == IDC_CANCEL && (g.dialogButtons & DLG_CANCEL))))
        return true;
    for (const std::unique_ptr<Gadget>& child : g.children)
        if (hasButton(*child, id)) return true;
    return false;
}

}  // namespace

bool pressButton(GeDialog& dialog, LONG id) {
    const Gadget& root = dialogRecord(dialog).root;
    // A dialog group's OK and Cancel are bits, not gadgets, so find alone would miss them.
    if (!root.find(id) && !hasButton(root, id)) return false;
    BaseContainer msg(BFM_ACTION);
    msg.SetLong(BFM_ACTION_ID, id);
    BaseContainer result;
    return dialog.Message(msg, result) != 0;
}

}  // namespace standin
