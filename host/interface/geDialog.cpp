/*
 * Builds a dialog as a tree of gadgets kept in a DialogRecord and answers value queries from that
 * tree. Open clears the layout, then calls CreateLayout, where an override adds groups and
 * gadgets, and InitValues, where it sets them by id. The record's open stack holds the groups
 * being filled, so begin and end calls must pair. Actions come in through Message, which hands
 * them to Command; messages to the parent go out through SendParentMessage.
 */
#include "host/interface/geDialog.h"

#include <new>

#include "host/interface/bitmapButton.h"
#include "host/interface/geUserArea.h"
#include "host/standin/geDialog.h"
#include "host/standin/geUserArea.h"

// The handle keeps a bare pointer back to this dialog, so it is valid only as long as the dialog
// lives.
GeDialog::GeDialog() : _handle(this), _record(new standin::DialogRecord) {}

// Defaulted here, where DialogRecord is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
GeDialog::~GeDialog() = default;

Bool GeDialog::Command(LONG, const BaseContainer&) { return false; }

LONG GeDialog::Message(const BaseContainer& msg, BaseContainer&) {
    // Other messages never reach Command, so an override of Message must pass actions on to this
    // one to keep Command working.
    if (msg.GetId() != BFM_ACTION) return 0;
    return Command(msg.GetLong(BFM_ACTION_ID), msg) ? 1 : 0;
}

LONG GeDialog::GetId() const { return _record->id; }

void GeDialog::SetTitle(const String& title) { _record->title = title; }

Bool GeDialog::GroupBegin(LONG id, LONG flags, LONG cols, LONG rows, const String& title, LONG groupFlags) {
    standin::Gadget& g = _record->add(standin::GadgetKind::GROUP, id, flags, 0, 0);
    g.columns = cols;
    g.rows = rows;
    g.text = title;
    g.groupFlags = groupFlags;
    // The stack holds the gadget's address, so the gadget must not move while its group is open.
    _record->open.push_back(&g);
    return true;
}

Bool GeDialog::Open(LONG dlgType, LONG pluginId, LONG x, LONG y, LONG w, LONG h, LONG subId) {
    standin::DialogRecord& record = *_record;
    record.clearLayout();
    record.dialogType = dlgType;
    record.pluginId = pluginId;
    record.subId = subId;
    record.openedAt = {x, y, w, h};
    ++record.opens;
    // CreateLayout comes first because InitValues can only set gadgets that exist; when it answers
    // false, InitValues is not called.
    if (!CreateLayout() || !InitValues()) return false;
    record.isOpen = true;
    return true;
}

Bool GeDialog::ScrollGroupBegin(LONG id, LONG flags, LONG scrollType, LONG initW, LONG initH) {
    standin::Gadget& g = _record->add(standin::GadgetKind::SCROLL_GROUP, id, flags, initW, initH);
    g.scrollType = scrollType;
    _record->open.push_back(&g);
    return true;
}

Bool GeDialog::GroupBorderSpace(LONG left, LONG top, LONG right, LONG bottom) {
    _record->open.back()->borderSpace = {left, top, right, bottom};
    return true;
}

Bool GeDialog::GroupEnd() {
    // The bottom entry is the root and stays: with one group open the size is 2 and the pop leaves
    // 1, and a further call answers false.
    if (_record->open.size() <= 1) return false;
    _record->open.pop_back();
    return true;
}

Bool GeDialog::AddUserArea(LONG id, LONG flags, LONG minW, LONG minH) {
    _record->add(standin::GadgetKind::USER_AREA, id, flags, minW, minH);
    return true;
}

Bool GeDialog::AttachUserArea(GeUserArea& ua, LONG id, LONG userAreaFlags) {
    // The gadget must already be in the tree, so AddUserArea comes first. Both sides then keep
    // bare pointers, the gadget to ua and the area's record to this dialog.
    standin::Gadget* g = _record->root.find(id);
    if (!g || g->kind != standin::GadgetKind::USER_AREA) return false;
    g->userArea = &ua;
    g->userAreaFlags = userAreaFlags;
    standin::AreaRecord& area = standin::areaRecord(ua);
    area.dialog = this;
    area.id = id;
    // An area already marked as sized keeps its own width and height.
    if (!area.sized) {
        area.width = g->width;
        area.height = g->height;
    }
    return true;
}

Bool GeDialog::AddStaticText(LONG id, LONG flags, LONG minW, LONG minH, const String& text, LONG borderStyle) {
    standin::Gadget& g = _record->add(standin::GadgetKind::STATIC_TEXT, id, flags, minW, minH);
    g.text = text;
    g.borderStyle = borderStyle;
    return true;
}

Bool GeDialog::AddEditNumberArrows(LONG id, LONG flags, LONG minW, LONG minH) {
    _record->add(standin::GadgetKind::EDIT_NUMBER_ARROWS, id, flags, minW, minH).value = GeData(0.0f);
    return true;
}

Bool GeDialog::AddEditText(LONG id, LONG flags, LONG minW, LONG minH) {
    _record->add(standin::GadgetKind::EDIT_TEXT, id, flags, minW, minH).value = GeData(String());
    return true;
}

BaseCustomGui* GeDialog::AddCustomGui(LONG id, LONG type, const String& name, LONG flags, LONG minW, LONG minH,
                                      const BaseContainer& settings) {
    if (type != CUSTOMGUI_BITMAPBUTTON) return nullptr;
    // Made before the gadget is added, so a failed allocation leaves no empty gadget in the
    // layout.
    std::unique_ptr<BaseCustomGui> gui(new (std::nothrow) BitmapButtonCustomGui(settings));
    if (!gui) return nullptr;
    standin::Gadget& g = _record->add(standin::GadgetKind::CUSTOM_GUI, id, flags, minW, minH);
    g.text = name;
    g.customGuiType = type;
    g.customGui = std::move(gui);
    // The gadget owns the GUI from here on; the caller only borrows the pointer.
    return g.customGui.get();
}

Bool GeDialog::AddDlgGroup(LONG type) {
    standin::Gadget& group = _record->add(standin::GadgetKind::DIALOG_GROUP, 0, 0, 0, 0);
    group.dialogButtons = type;
    return true;
}

Bool GeDialog::Close(Bool result) {
    _record->closes.push_back(result);
    _record->isOpen = false;
    return true;
}

Bool GeDialog::RestoreLayout(LONG pluginId, LONG subId, void* secret) {
    _record->restoredLayouts.push_back({pluginId, subId, secret});
    return true;
}

Bool GeDialog::SetReal(LONG id, Real value, Real min, Real max, Real step, LONG format) {
    standin::Gadget* g = _record->root.find(id);
    if (!g) return false;
    g->value = GeData(value);
    // The range is stored, not applied: a value of 5 with limits 0 and 1 stays 5.
    g->hasRange = true;
    g->minimum = min;
    g->maximum = max;
    g->step = step;
    g->format = format;
    return true;
}

Bool GeDialog::SetString(LONG id, const String& text) {
    standin::Gadget* g = _record->root.find(id);
    if (!g) return false;
    g->value = GeData(text);
    return true;
}

Bool GeDialog::GetReal(LONG id, Real& value) const {
    const standin::Gadget* g = _record->root.find(id);
    if (!g) return false;
    value = g->value.GetReal();
    return true;
}

Bool GeDialog::GetString(LONG id, String& text) const {
    const standin::Gadget* g = _record->root.find(id);
    if (!g) return false;
    text = g->value.GetString();
    return true;
}

Bool GeDialog::Enable(LONG id, Bool on) {
    standin::Gadget* g = _record->root.find(id);
    if (!g) return false;
    g->enabled = on;
    return true;
}

Bool GeDialog::IsEnabled(LONG id) const {
    const standin::Gadget* g = _record->root.find(id);
    return g && g->enabled;
}

Bool GeDialog::LayoutFlushGroup(LONG id) {
    standin::Gadget* g = _record->root.find(id);
    // Only a plain group qualifies; the id of a scroll group answers false.
    const bool found = g && g->kind == standin::GadgetKind::GROUP;
    _record->layoutLog.push_back({standin::LayoutEvent::Kind::FLUSH, id, found});
    if (!found) return false;
    g->children.clear();
    // Layout goes on inside the flushed group, below the root.
    _record->open.assign({&_record->root, g});
    return true;
}

Bool GeDialog::LayoutChanged(LONG id) {
    const standin::Gadget* g = _record->root.find(id);
    const bool found = g && g->kind == standin::GadgetKind::GROUP;
    _record->layoutLog.push_back({standin::LayoutEvent::Kind::CHANGED, id, found});
    return found;
}

Bool GeDialog::SendParentMessage(const BaseContainer& msg) {
    // Recorded first, so a message is logged even when there is no parent to receive it.
    _record->parentMessages.push_back(msg);
    if (!_record->parent) return false;
    _record->parent(msg);
    return true;
}
