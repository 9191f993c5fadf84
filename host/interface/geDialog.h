#pragma once
// GeDialog: a dialog of gadgets laid out in nested groups, the base of custom GUIs and modal
// dialogs. The stand-in is headless: layout calls build a gadget tree, value calls fill it, and
// what a dialog sends its parent is logged and handed on; tests read all of it through
// host/standin/geDialog.h. Nothing is ever shown.

#include <memory>

#include "host/values/baseContainer.h"

class BaseCustomGui;
class GeDialog;
class GeUserArea;

namespace standin {
class DialogRecord;
DialogRecord& dialogRecord(const GeDialog& dialog);
}  // namespace standin

// The action message a gadget sends its dialog, and a dialog its parent.
enum : LONG {
    BFM_ACTION = 0x62414354,         // 'bACT'
    BFM_ACTION_ID = 0x6d656964,      // 'meid': the sender's gadget id
    BFM_ACTION_VALUE = 0x6d657661,   // 'meva': the value (GeData)
    BFM_ACTION_VALCHG = 0x76636867,  // 'vchg': bool, the value changed
};

// Buttons of a dialog group (AddDlgGroup) and the command ids they send.
enum : LONG {
    DLG_OK = 1,      // an OK button
    DLG_CANCEL = 2,  // a Cancel button
    IDC_OK = 1,
    IDC_CANCEL = 2,
};

// How a dialog is opened (GeDialog::Open).
enum : LONG {
    DLG_TYPE_MODAL = 0,  // the stand-in's number: GeModalDialog's opening
    DLG_TYPE_ASYNC = 1,  // non-modal: the dialog stays open beside the host's windows
};

// Layout flags of groups and gadgets.
enum : LONG {
    BFH_FIT = 8,        // fills its cell horizontally
    BFH_SCALEFIT = 56,  // grows with the dialog horizontally
};

// The host's handle of a dialog, as host and plug-in hand it to each other.
class CDialog {
public:
    explicit CDialog(GeDialog* owner) : _owner(owner) {}
    GeDialog* GetDialog() const { return _owner; }

private:
    GeDialog* _owner;
};

class GeDialog {
public:
    GeDialog();
    virtual ~GeDialog();
    GeDialog(const GeDialog&) = delete;
    GeDialog& operator=(const GeDialog&) = delete;

    // Called by the host, in this order of slots.
    virtual Bool CreateLayout() { return true; }
    virtual Bool InitValues() { return true; }
    // A gadget's action; the base handles none (false).
    virtual Bool Command(LONG id, const BaseContainer& msg);
    // The base turns an action message (BFM_ACTION) into Command(its BFM_ACTION_ID, msg) and
    // answers 1 when that answered true; any other message answers 0.
    virtual LONG Message(const BaseContainer& msg, BaseContainer& result);

    // This dialog's handle, lent for its life.
    CDialog* Get() { return &_handle; }
    // The dialog's own gadget id where the host shows it inside another (a custom GUI's
    // parameter id); 0 otherwise.
    LONG GetId() const;
    void SetTitle(const String& title);

    // Shows the dialog of plug-in pluginId (sub-id subId), the stand-in nowhere: lays it out
    // afresh (CreateLayout, then InitValues) and answers at once, leaving it open. Position
    // and size -1, -1, 0, 0: the host's defaults. False when CreateLayout or InitValues
    // answers false (the dialog is then not open).
    Bool Open(LONG dlgType, LONG pluginId, LONG x = -1, LONG y = -1, LONG w = 0, LONG h = 0, LONG subId = 0);

    // Layout: gadgets are appended to the group opened last (or the group flushed last).
    Bool GroupBegin(LONG id, LONG flags, LONG cols, LONG rows, const String& title, LONG groupFlags);
    // A group whose contents scroll (scrollType: the host's scroll-bar bits), closed by
    // GroupEnd like any group; initW and initH its visible size, 0 for as large as needed.
    Bool ScrollGroupBegin(LONG id, LONG flags, LONG scrollType, LONG initW = 0, LONG initH = 0);
    // The space between the innermost open group's border and its contents, in pixels.
    Bool GroupBorderSpace(LONG left, LONG top, LONG right, LONG bottom);
    // False when no group is open.
    Bool GroupEnd();
    Bool AddUserArea(LONG id, LONG flags, LONG minW = 0, LONG minH = 0);
    // Binds ua to the user-area gadget id (ua takes its size); userAreaFlags are the host's
    // user-area options (kept only); false when there is no such gadget.
    Bool AttachUserArea(GeUserArea& ua, LONG id, LONG userAreaFlags = 0);
    Bool AddStaticText(LONG id, LONG flags, LONG minW, LONG minH, const String& text, LONG borderStyle);
    Bool AddEditNumberArrows(LONG id, LONG flags, LONG minW = 0, LONG minH = 0);
    Bool AddEditText(LONG id, LONG flags, LONG minW = 0, LONG minH = 0);
    // A gadget of a registered custom GUI type, owned by the dialog (null for a type the host
    // does not know: only CUSTOMGUI_BITMAPBUTTON).
    BaseCustomGui* AddCustomGui(LONG id, LONG type, const String& name, LONG flags, LONG minW, LONG minH,
                                const BaseContainer& settings);
    // The buttons of a dialog group (DLG_OK, DLG_CANCEL or both), sending IDC_OK and IDC_CANCEL.
    Bool AddDlgGroup(LONG type);

    // Gadget values; false when no gadget has the id. The format is a number format code
    // (DESC_UNIT_REAL, DESC_UNIT_PERCENT, DESC_UNIT_DEGREE, DESC_UNIT_METER).
    Bool SetReal(LONG id, Real value, Real min, Real max, Real step, LONG format);
    Bool SetString(LONG id, const String& text);
    Bool GetReal(LONG id, Real& value) const;
    Bool GetString(LONG id, String& text) const;
    Bool Enable(LONG id, Bool on);
    // Whether the gadget is enabled; false for an unknown id.
    Bool IsEnabled(LONG id) const;

    // Empties the group and makes it the place of the next layout calls; false when there is
    // no such group.
    Bool LayoutFlushGroup(LONG id);
    // Tells the host the group's contents changed; false when there is no such group.
    Bool LayoutChanged(LONG id);
    // To the parent (the host window showing the dialog); false when it has none.
    Bool SendParentMessage(const BaseContainer& msg);

    // Closes the dialog; result is kept for the one who opened it. True.
    Bool Close(Bool result);
    // Puts a dialog of a plug-in back where the saved layout had it; the stand-in has no
    // layout to restore from and only records the call (true).
    Bool RestoreLayout(LONG pluginId, LONG subId, void* secret);

private:
    friend standin::DialogRecord& standin::dialogRecord(const GeDialog& dialog);
    CDialog _handle;
    std::unique_ptr<standin::DialogRecord> _record;
};
