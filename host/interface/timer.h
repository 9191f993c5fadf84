#pragma once
// The host's millisecond timer. Tests drive a manual clock (the default, starting at 0);
// the stand-in application switches to the steady clock.

#include "host/values/hostTypes.h"

LONG GeGetTimer();
