/*
 * Answers popup menus from a script instead of a user. A shown menu takes the next choice from a
 * queue, is read back into plain entries to check that choice, and is then recorded with its
 * answer. The queue and the records are process-wide, and the reset hook empties both.
 */
#include "host/standin/popupMenu.h"

#include <deque>
#include <string>

#include "host/interface/popupMenu.h"
#include "host/standin/hostString.h"
#include "host/standin/standin.h"

namespace {

std::deque<LONG> choices;
std::vector<standin::PopupRecord>& records = *new std::vector<standin::PopupRecord>;

const standin::ResetHook hook([] {
    choices.clear();
    records.clear();
});

// Takes a leading mark off text; true when it was there.
bool takeMark(std::string& text, const char* mark) {
    if (text.compare(0, 3, mark) != 0) return false;
    text.erase(0, 3);
    return true;
}

bool choosable(const std::vector<standin::MenuEntry>& entries, LONG id) {
    const standin::MenuEntry* e = standin::findMenuEntry(entries, id);
    return e && !e->disabled && !e->separator && !e->submenu;
}

}  // namespace

LONG ShowPopupMenu(CDialog* parent, LONG x, LONG y, const BaseContainer& menu, LONG flags) {
    standin::PopupRecord r;
    r.parent = parent;
    r.x = x;
    r.y = y;
    r.flags = flags;
    r.menu = menu;
    if (!choices.empty()) {
        const LONG choice = choices.front();
        choices.pop_front();
        // The choice is used up even when it cannot be picked: with 5 and 7 queued and entry 5
        // disabled, this popup answers 0 and the next one tries 7.
        if (choice != 0 && choosable(standin::menuEntries(menu), choice)) r.answer = choice;
    }
    records.push_back(r);
    return r.answer;
}

namespace standin {

void queuePopupChoice(LONG id) { choices.push_back(id); }

const std::vector<PopupRecord>& popupRecords() { return records; }

std::vector<MenuEntry> menuEntries(const BaseContainer& menu) {
    std::vector<MenuEntry> entries;
    for (LONG i = 0; i < menu.GetCount(); ++i) {
        MenuEntry e;
        e.id = menu.GetIndexId(i);
        const GeData* value = menu.GetIndexData(i);
        if (const BaseContainer* sub = value->GetContainer()) {
            e.submenu = true;
            e.text = sub->GetString(POPUP_SUBMENU_TITLE);
            // The title is stored among the items, so it is taken out of a copy; left in, it would
            // read as an entry.
            BaseContainer items(*sub);
            items.RemoveData(POPUP_SUBMENU_TITLE);
            e.entries = menuEntries(items);
        } else {
            std::string text = standin::text(value->GetString());
            // Marks may come in either order.
            for (bool again = true; again;) {
                again = false;
                // "&c&&d&Cut" loses &c& in the first pass and &d& in the second; the third finds
                // no mark and ends the loop.
                if (takeMark(text, "&d&")) again = e.disabled = true;
                if (takeMark(text, "&c&")) again = e.checked = true;
            }
            e.text = String(text.c_str());
            // Tested after the marks are gone, so an id 0 entry holding only marks is a separator
            // too.
            e.separator = e.id == 0 && text.empty();
        }
        entries.push_back(e);
    }
    return entries;
}

const MenuEntry* findMenuEntry(const std::vector<MenuEntry>& entries, LONG id) {
    for (const MenuEntry& e : entries) {
        if (e.id == id) return &e;
        // Submenu entries are searched before the next sibling; the pointer lasts only as long as
        // the list.
        if (const MenuEntry* inner = findMenuEntry(e.entries, id)) return inner;
    }
    return nullptr;
}

}  // namespace standin
