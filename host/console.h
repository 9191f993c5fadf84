#pragma once
// The host console and debug output. The stand-in keeps every line in order; tests read
// and clear them through the standin functions, the stand-in application echoes them.

#include <string>
#include <vector>

#include "host/hostString.h"

// One console line per call.
void GePrint(const String& line);
// One line of debug output per call.
void GeDebugOut(const String& line);

namespace standin {
const std::vector<std::string>& consoleLines();
const std::vector<std::string>& debugLines();
void clearConsole();  // both lists
// When set, console lines are also written to standard output (off after a reset).
void setConsoleEcho(bool on);
}  // namespace standin
