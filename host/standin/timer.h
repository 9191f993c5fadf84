#pragma once
// Driving the host's timer: the manual clock, or the steady clock.

#include "host/interface/timer.h"

namespace standin {
void setTimer(LONG milliseconds);      // manual clock to this reading
void advanceTimer(LONG milliseconds);  // manual clock forward (wraps like a 32-bit counter)
// Real time since the first reading after the switch; off after a reset.
void useSteadyClock(bool on);
}  // namespace standin
