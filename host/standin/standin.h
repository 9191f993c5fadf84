#pragma once
// Process-wide state of the stand-in (console, status bar, clock, strings, failure
// injection) and its reset between tests. Everything here is for tests and the stand-in
// application; the plug-in never calls it.

namespace standin {

// Restores all process-wide stand-in state to its start: console and debug lines and the
// echo, status-bar events, the manual clock at 0, the string table and plug-in path, failure
// injection and call counts, and whatever else a unit registered a ResetHook for (the
// registry, the active document, ...). Live objects are not touched.
void reset();

// Number of host nodes (objects, tags) alive now; tests compare it around an operation
// to check ownership.
long liveNodes();

// Each unit with process-wide state registers its reset through one static ResetHook.
class ResetHook {
public:
    explicit ResetHook(void (*resetFunction)());
};

}  // namespace standin
