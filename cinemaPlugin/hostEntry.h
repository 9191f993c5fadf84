#pragma once
// The plug-in's entries the host calls (rebuilds, deformations, contours, messages, commands,
// tags, data types, dialogs, loaders) must never let an exception through: the host is not
// written to unwind plug-in code. A failed allocation fails that one call with a console line,
// and the host carries on. `what` names the call in that line ("out of memory in a message").

#include <new>

#include "host/interface/console.h"

template <class R, class F>
R withoutExceptions(const char* what, R failed, F&& call) noexcept {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        try {
            GePrint(String("Sylvo Error: out of memory in ") + String(what));
        } catch (...) {  // no memory left even for the line
        }
    } catch (...) {
        try {
            GePrint(String("Sylvo Error: ") + String(what) + String(" failed"));
        } catch (...) {
        }
    }
    return failed;
}

// For an entry that answers nothing.
template <class F>
void withoutExceptions(const char* what, F&& call) noexcept {
    withoutExceptions(what, 0, [&] {
        call();
        return 0;
    });
}
