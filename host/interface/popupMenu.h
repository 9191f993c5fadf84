#pragma once
// Popup menus. A menu is a container of entries in order: id -> text. A text starting with
// "&d&" is a disabled entry, with "&c&" a checked one; id 0 with an empty text (added with
// InsData) is a separator; a sub-container under an id is a submenu, its title under
// POPUP_SUBMENU_TITLE and its entries after it.

#include "host/values/baseContainer.h"

class CDialog;

enum : LONG {
    POPUP_SUBMENU_TITLE = 1,
};

// Shows the menu at (x, y) in screen coordinates; the chosen entry's id, 0 when dismissed.
// The stand-in answers the choice a test scripted (host/standin/popupMenu.h).
LONG ShowPopupMenu(CDialog* parent, LONG x, LONG y, const BaseContainer& menu, LONG flags);
