#pragma once
// Reading and clearing the console and debug lines, and echoing them.

#include <cstddef>
#include <string>
#include <vector>

#include "host/interface/console.h"

namespace standin {
// The capture keeps the first this many console lines and only counts the rest, so that a
// plug-in printing per sample cannot fill the memory; the echo still writes every line.
const std::size_t CONSOLE_CAPTURE_LIMIT = 1000000;
const std::vector<std::string>& consoleLines();
// Every console line since the last clear, the ones past the capture included.
std::size_t consoleLineCount();
const std::vector<std::string>& debugLines();
void clearConsole();  // both lists
// When set, console lines are also written to standard output (off after a reset).
void setConsoleEcho(bool on);
}  // namespace standin
