// Scripted input: mouse polls read a queue that always ends in a release, a failed poll
// answers false once, held keys answer the keyboard, presses arrive as the host sends them;
// popup menus are recorded and answered with scripted choices a user could make.

#include <vector>

#include <gtest/gtest.h>

#include "host/interface/geUserArea.h"
#include "host/interface/popupMenu.h"
#include "host/standin/inputScript.h"
#include "host/standin/popupMenu.h"
#include "host/standin/geUserArea.h"
#include "tests/support/standinFixture.h"

namespace {

// Keeps a copy of each message it receives, so a test can look at the events after the presses
// have returned.
class RecordingArea : public GeUserArea {
public:
    Bool InputEvent(const BaseContainer& msg) override {
        events.push_back(msg);
        return true;
    }
    std::vector<BaseContainer> events;
};

class Input : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        // An origin other than zero makes screen and area coordinates differ, so a forgotten
        // conversion shows in the numbers.
        standin::setAreaOrigin(area, 100, 50);
    }
    // One poll of the left button: pressed, and the position in area coordinates.
    bool poll(bool& pressed, LONG& x, LONG& y) {
        // On a failed poll this returns before touching the outputs, so they keep the values of
        // the poll before. Otherwise the position arrives in screen coordinates and Global2Local
        // takes the area's origin off it.
        BaseContainer res;
        if (!area.GetInputState(BFM_INPUT_MOUSE, BFM_INPUT_MOUSELEFT, res)) return false;
        pressed = res.GetLong(BFM_INPUT_VALUE) != 0;
        x = res.GetLong(BFM_INPUT_X);
        y = res.GetLong(BFM_INPUT_Y);
        area.Global2Local(&x, &y);
        return true;
    }
    RecordingArea area;
};

}  // namespace

TEST_F(Input, MouseQueueEndsInARelease) {
    standin::queueMouse(area, 10, 5);
    standin::queueMouse(area, 12, 7);
    // The failure takes its own place in the queue: it comes after the two pressed states and does
    // not use up the release behind it.
    standin::queueFailedPoll();
    standin::queueMouse(area, 30, 9, false);
    bool pressed = false;
    LONG x = 0, y = 0;
    ASSERT_TRUE(poll(pressed, x, y));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    ASSERT_TRUE(poll(pressed, x, y));
    EXPECT_EQ(x, 12);
    EXPECT_FALSE(poll(pressed, x, y));  // the failed one
    ASSERT_TRUE(poll(pressed, x, y));
    EXPECT_FALSE(pressed);
    EXPECT_EQ(x, 30);
    // Empty: released where the mouse last was.
    ASSERT_TRUE(poll(pressed, x, y));
    EXPECT_FALSE(pressed);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 9);
    // Five polls were made: three that took queued states, the failed one, and the one on the
    // empty queue, which counts as well.
    EXPECT_EQ(standin::mousePolls(), 5);
    EXPECT_EQ(standin::queuedMouseStates(), 0);
}

TEST_F(Input, HeldKeysAnswerTheShiftPoll) {
    BaseContainer res;
    ASSERT_TRUE(area.GetInputState(BFM_INPUT_KEYBOARD, KEY_SHIFT, res));
    EXPECT_EQ(res.GetLong(BFM_INPUT_VALUE), 0);
    standin::holdKeys(QSHIFT);
    ASSERT_TRUE(area.GetInputState(BFM_INPUT_KEYBOARD, KEY_SHIFT, res));
    EXPECT_EQ(res.GetLong(BFM_INPUT_VALUE), 1);
    // Replaces the keys held before and does not add to them, so shift reads as released again
    // while the qualifier reports control.
    standin::holdKeys(QCTRL);
    ASSERT_TRUE(area.GetInputState(BFM_INPUT_KEYBOARD, KEY_SHIFT, res));
    EXPECT_EQ(res.GetLong(BFM_INPUT_VALUE), 0);
    EXPECT_EQ(res.GetLong(BFM_INPUT_QUALIFIER), QCTRL);
    // A device the input script does not know answers false.
    EXPECT_FALSE(area.GetInputState(12345, 1, res));
}

TEST_F(Input, PressesCarryScreenPositionsQualifiersAndDoubleClicks) {
    EXPECT_TRUE(standin::pressLeft(area, 3, 4, QCTRL));
    EXPECT_TRUE(standin::pressLeft(area, 3, 4, 0, true));
    EXPECT_TRUE(standin::pressRight(area, 5, 6));
    ASSERT_EQ(area.events.size(), 3u);
    const BaseContainer& ctrl = area.events[0];
    EXPECT_EQ(ctrl.GetLong(BFM_INPUT_DEVICE), BFM_INPUT_MOUSE);
    EXPECT_EQ(ctrl.GetLong(BFM_INPUT_CHANNEL), BFM_INPUT_MOUSELEFT);
    EXPECT_NE(ctrl.GetLong(BFM_INPUT_VALUE), 0);
    EXPECT_EQ(ctrl.GetLong(BFM_INPUT_QUALIFIER), QCTRL);
    // Presses are given in area coordinates and delivered in screen coordinates: 3 + 100 = 103
    // across and 4 + 50 = 54 down.
    EXPECT_EQ(ctrl.GetLong(BFM_INPUT_X), 103);
    EXPECT_EQ(ctrl.GetLong(BFM_INPUT_Y), 54);
    EXPECT_FALSE(ctrl.GetBool(BFM_INPUT_DOUBLECLICK));
    EXPECT_TRUE(area.events[1].GetBool(BFM_INPUT_DOUBLECLICK));
    EXPECT_EQ(area.events[2].GetLong(BFM_INPUT_CHANNEL), BFM_INPUT_MOUSERIGHT);
    // A press moves the mouse: a poll of an empty queue is released there.
    bool pressed = true;
    LONG x = 0, y = 0;
    ASSERT_TRUE(poll(pressed, x, y));
    EXPECT_FALSE(pressed);
    // The last press was the right one at (5, 6), so its position is the one reported, not that of
    // the left presses.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

namespace {

// Two entries, a separator, a submenu with a checked and a disabled entry.
BaseContainer sampleMenu() {
    // Prefixes in the text carry an entry's state: "&d&" disables it, "&c&" checks it, and both
    // can stand one after the other. An entry with id 0 is a separator. A nested container is a
    // submenu, with its title stored under POPUP_SUBMENU_TITLE among its own entries.
    BaseContainer menu;
    menu.InsData(10, GeData(String("&d&Delete")));
    menu.InsData(11, GeData(String("Bake")));
    menu.InsData(0, GeData(String()));
    BaseContainer sub;
    sub.SetString(POPUP_SUBMENU_TITLE, String("Mode"));
    sub.InsData(21, GeData(String("&c&Both")));
    sub.InsData(22, GeData(String("&d&&c&None")));
    menu.SetContainer(20, sub);
    return menu;
}

}  // namespace

TEST_F(Input, PopupMenusAreRecordedAndReadBack) {
    EXPECT_EQ(ShowPopupMenu(nullptr, 7, 8, sampleMenu(), 72), 0);  // nothing scripted: dismissed
    ASSERT_EQ(standin::popupRecords().size(), 1u);
    const standin::PopupRecord& r = standin::popupRecords()[0];
    EXPECT_EQ(r.x, 7);
    EXPECT_EQ(r.y, 8);
    EXPECT_EQ(r.flags, 72);
    // Reading the menu back strips the prefixes into flags, so the texts compared below are what a
    // user would see.
    const std::vector<standin::MenuEntry> entries = standin::menuEntries(r.menu);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, 10);
    EXPECT_EQ(entries[0].text, String("Delete"));
    EXPECT_TRUE(entries[0].disabled);
    EXPECT_FALSE(entries[1].disabled);
    EXPECT_TRUE(entries[2].separator);
    EXPECT_TRUE(entries[3].submenu);
    EXPECT_EQ(entries[3].text, String("Mode"));
    // The title is not counted as an entry, so the submenu has two.
    ASSERT_EQ(entries[3].entries.size(), 2u);
    EXPECT_TRUE(entries[3].entries[0].checked);
    EXPECT_EQ(entries[3].entries[0].text, String("Both"));
    EXPECT_TRUE(entries[3].entries[1].checked);
    EXPECT_TRUE(entries[3].entries[1].disabled);
    EXPECT_EQ(entries[3].entries[1].text, String("None"));
    // The search goes down into submenus and returns a pointer into the given list, so the result
    // is good only while that list lives unchanged.
    EXPECT_EQ(standin::findMenuEntry(entries, 21), &entries[3].entries[0]);
    EXPECT_EQ(standin::findMenuEntry(entries, 99), nullptr);
}

TEST_F(Input, PopupAnswersOnlyChoicesAUserCouldMake) {
    struct Case {
        LONG scripted;
        LONG answer;
        const char* why;
    };
    // The answer is the scripted id only where an enabled entry carries it, at the top or in a
    // submenu. Otherwise it is 0, the same as for a dismissed menu.
    const Case cases[] = {
        {11, 11, "an enabled entry"},
        {21, 21, "an entry of a submenu"},
        {10, 0, "a disabled entry"},
        {22, 0, "a disabled entry of a submenu"},
        {20, 0, "a submenu itself"},
        {99, 0, "no such entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each queued choice serves one menu, so it is queued again before every call.
        standin::queuePopupChoice(c.scripted);
        EXPECT_EQ(ShowPopupMenu(nullptr, 0, 0, sampleMenu(), 72), c.answer);
    }
    // The record keeps the answer that was given, not the choice that was scripted: the last case
    // asked for 99 and got 0.
    EXPECT_EQ(standin::popupRecords().back().answer, 0);
}
