#pragma once
// Popup menus as the stand-in shows them: each ShowPopupMenu is recorded with its menu and
// answered with the next scripted choice (0, dismissed, when none is left, or when the
// choice is not an enabled entry of the menu, which a user could not pick).

#include <vector>

#include "host/values/baseContainer.h"

class CDialog;

namespace standin {

struct PopupRecord {
    CDialog* parent = nullptr;
    LONG x = 0, y = 0;  // screen coordinates
    LONG flags = 0;
    BaseContainer menu;
    LONG answer = 0;
};

// A menu entry read back, its marks taken off the text.
struct MenuEntry {
    LONG id = 0;
    String text;
    bool disabled = false;
    bool checked = false;
    bool separator = false;
    bool submenu = false;
    std::vector<MenuEntry> entries;  // a submenu's
};

void queuePopupChoice(LONG id);
const std::vector<PopupRecord>& popupRecords();
// The entries of a menu in order, submenus with theirs.
std::vector<MenuEntry> menuEntries(const BaseContainer& menu);
// The entry with that id anywhere in the list, or null.
const MenuEntry* findMenuEntry(const std::vector<MenuEntry>& entries, LONG id);

}  // namespace standin
