#pragma once
// Reading and clearing the console and debug lines, and echoing them.

#include <string>
#include <vector>

#include "host/interface/console.h"

namespace standin {
const std::vector<std::string>& consoleLines();
const std::vector<std::string>& debugLines();
void clearConsole();  // both lists
// When set, console lines are also written to standard output (off after a reset).
void setConsoleEcho(bool on);
}  // namespace standin
