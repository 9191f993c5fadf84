/*
 * Feeds user areas scripted mouse and keyboard input, from one script shared by all areas. Each
 * mouse poll takes one queued state from the front; held keys stay until changed or reset.
 * pressLeft and pressRight call InputEvent directly, so the states a drag handler will poll have
 * to be queued before the press.
 */
#include "host/standin/inputScript.h"

#include <deque>

#include "host/standin/standin.h"
#include "host/standin/geUserArea.h"

namespace {

struct MouseState {
    bool readable;
    bool pressed;
    LONG x, y;  // screen coordinates
};

std::deque<MouseState> queue;
MouseState last{true, false, 0, 0};
LONG heldKeys = 0;
long polls = 0;

const standin::ResetHook hook([] {
    queue.clear();
    last = MouseState{true, false, 0, 0};
    heldKeys = 0;
    polls = 0;
});

BaseContainer mouseMessage(const GeUserArea& area, LONG channel, LONG x, LONG y, LONG qualifiers, bool doubleClick) {
    const standin::AreaRecord& r = standin::areaRecord(area);
    BaseContainer msg;
    msg.SetLong(BFM_INPUT_DEVICE, BFM_INPUT_MOUSE);
    msg.SetLong(BFM_INPUT_CHANNEL, channel);
    msg.SetLong(BFM_INPUT_VALUE, 1);
    msg.SetLong(BFM_INPUT_QUALIFIER, qualifiers);
    msg.SetLong(BFM_INPUT_X, x + r.originX);
    msg.SetLong(BFM_INPUT_Y, y + r.originY);
    msg.SetBool(BFM_INPUT_DOUBLECLICK, doubleClick);
    return msg;
}

}  // namespace

// The mouse answers the script, the keyboard the held keys.
Bool GeUserArea::GetInputState(LONG device, LONG channel, BaseContainer& res) {
    if (device == BFM_INPUT_KEYBOARD) {
        // Only KEY_SHIFT can read as pressed; other held keys show in the qualifier alone.
        const bool shift = channel == KEY_SHIFT && (heldKeys & QSHIFT) != 0;
        res.SetLong(BFM_INPUT_DEVICE, device);
        res.SetLong(BFM_INPUT_CHANNEL, channel);
        res.SetLong(BFM_INPUT_VALUE, shift ? 1 : 0);
        res.SetLong(BFM_INPUT_QUALIFIER, heldKeys);
        return true;
    }
    if (device != BFM_INPUT_MOUSE) return false;
    ++polls;
    // An empty queue answers a released button at the last position, which ends a loop that polls
    // until release.
    MouseState s{true, false, last.x, last.y};
    if (!queue.empty()) {
        s = queue.front();
        queue.pop_front();
    }
    // A failed poll is counted and taken off the queue, but leaves res and the last position
    // alone.
    if (!s.readable) return false;
    last = s;
    res.SetLong(BFM_INPUT_DEVICE, device);
    res.SetLong(BFM_INPUT_CHANNEL, channel);
    res.SetLong(BFM_INPUT_VALUE, s.pressed ? 1 : 0);
    res.SetLong(BFM_INPUT_QUALIFIER, heldKeys);
    res.SetLong(BFM_INPUT_X, s.x);
    res.SetLong(BFM_INPUT_Y, s.y);
    return true;
}

namespace standin {

void queueMouse(const GeUserArea& area, LONG x, LONG y, bool pressed) {
    const AreaRecord& r = areaRecord(area);
    // The origin is added now: with origin (100, 50), point (10, 20) is queued as (110, 70),
    // wherever the area moves later.
    queue.push_back({true, pressed, x + r.originX, y + r.originY});
}

void queueFailedPoll() { queue.push_back({false, false, 0, 0}); }

long queuedMouseStates() { return static_cast<long>(queue.size()); }

long mousePolls() { return polls; }

void holdKeys(LONG qualifiers) { heldKeys = qualifiers; }

bool pressLeft(GeUserArea& area, LONG x, LONG y, LONG qualifiers, bool doubleClick) {
    const AreaRecord& r = areaRecord(area);
    // Set before the event, so a poll on an empty queue inside the handler answers the press
    // position.
    last = MouseState{true, true, x + r.originX, y + r.originY};
    return area.InputEvent(mouseMessage(area, BFM_INPUT_MOUSELEFT, x, y, qualifiers, doubleClick));
}

bool pressRight(GeUserArea& area, LONG x, LONG y, LONG qualifiers) {
    const AreaRecord& r = areaRecord(area);
    last = MouseState{true, true, x + r.originX, y + r.originY};
    // The qualifiers go into this message only; polls report what holdKeys set.
    return area.InputEvent(mouseMessage(area, BFM_INPUT_MOUSERIGHT, x, y, qualifiers, false));
}

bool sendInput(GeUserArea& area, const BaseContainer& msg) { return area.InputEvent(msg); }

}  // namespace standin
