#pragma once
// The host console and debug output. The stand-in keeps every line in order; tests read
// and clear them through host/standin/console.h, the stand-in application echoes them.

#include "host/values/hostString.h"

// One console line per call.
void GePrint(const String& line);
// One line of debug output per call.
void GeDebugOut(const String& line);
