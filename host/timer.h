#pragma once
// The host's millisecond timer. Tests drive a manual clock (the default, starting at 0);
// the stand-in application switches to the steady clock.

#include "host/hostTypes.h"

LONG GeGetTimer();

namespace standin {
void setTimer(LONG milliseconds);      // manual clock to this reading
void advanceTimer(LONG milliseconds);  // manual clock forward (wraps like a 32-bit counter)
// Real time since the first reading after the switch; off after a reset.
void useSteadyClock(bool on);
}  // namespace standin
