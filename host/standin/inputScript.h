#pragma once
// Scripted input. GetInputState reads mouse states from one queue; an empty queue reads as
// the button released where the mouse last was, so every drag loop ends. A scripted failed
// poll answers false once. Held qualifier keys answer the keyboard polls. The press helpers
// send a user area the input event the host would, in area coordinates.

#include "host/interface/geUserArea.h"

namespace standin {

// The next mouse poll: the button pressed (or released) at that point of the area, converted
// to screen coordinates with its origin as it is now.
void queueMouse(const GeUserArea& area, LONG x, LONG y, bool pressed = true);
// The next mouse poll cannot be read.
void queueFailedPoll();
// Mouse polls still queued.
long queuedMouseStates();
// Mouse polls answered since the last reset.
long mousePolls();
// The qualifier keys (QSHIFT, QCTRL) the keyboard polls see held.
void holdKeys(LONG qualifiers);

// A press of the left or right button at (x, y) of the area, with those qualifiers in the
// message; the area's InputEvent answer.
bool pressLeft(GeUserArea& area, LONG x, LONG y, LONG qualifiers = 0, bool doubleClick = false);
bool pressRight(GeUserArea& area, LONG x, LONG y, LONG qualifiers = 0);
// Any input message, sent as it is.
bool sendInput(GeUserArea& area, const BaseContainer& msg);

}  // namespace standin
