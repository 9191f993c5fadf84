/*
 * Serves the millisecond timer from one of two sources picked by a flag: a counter that tests set
 * and advance, or the time passed on the steady clock. The counter keeps its value while the
 * steady clock is in use and shows again once that is switched off.
 */
#include "host/interface/timer.h"
#include "host/standin/timer.h"

#include <chrono>

#include "host/standin/standin.h"

namespace {

ULONG manual = 0;  // unsigned so that advancing wraps without overflow
bool steady = false;
std::chrono::steady_clock::time_point steadyStart;

const standin::ResetHook hook([] {
    manual = 0;
    steady = false;
});

// For example, 2147483647 advanced by 1 is 2147483648 unsigned and reads as -2147483648.
LONG asLong(ULONG v) { return static_cast<LONG>(v); }  // modular, as a 32-bit counter

}  // namespace

LONG GeGetTimer() {
    if (!steady) return asLong(manual);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - steadyStart);
    return asLong(static_cast<ULONG>(static_cast<unsigned long long>(ms.count())));
}

namespace standin {
void setTimer(LONG milliseconds) { manual = static_cast<ULONG>(milliseconds); }
// A negative step works through the same wrap-around: 20 advanced by -5 gives 15.
void advanceTimer(LONG milliseconds) { manual += static_cast<ULONG>(milliseconds); }
void useSteadyClock(bool on) {
    steady = on;
    // Switching on again restarts the count from 0, even when the steady clock was already in use.
    if (on) steadyStart = std::chrono::steady_clock::now();
}
}  // namespace standin
