#pragma once
// The host status bar. The stand-in records every call as an event in order.

#include "host/values/hostString.h"

void StatusClear();
void StatusSetSpin();
// The bar in percent; recorded as given, not clamped.
void StatusSetBar(LONG percent);
void StatusSetText(const String& text);
