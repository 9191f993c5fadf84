/*
 * Collects console and debug lines as plain text in lists shared by the whole program. Console
 * lines are kept up to a limit and printed too while echo is on; debug lines have no limit and are
 * not echoed.
 */
#include "host/interface/console.h"
#include "host/standin/console.h"

#include <cstdio>

#include "host/standin/hostString.h"
#include "host/standin/standin.h"

namespace {

std::vector<std::string> consoleList;
std::size_t consoleCount = 0;
std::vector<std::string> debugList;
bool echo = false;

// Unlike clearConsole, this also turns echo off.
void resetConsole() {
    consoleList.clear();
    consoleCount = 0;
    debugList.clear();
    echo = false;
}
const standin::ResetHook hook(resetConsole);

}  // namespace

void GePrint(const String& line) {
    // Counted before the limit is checked, so the count can exceed the number of lines kept.
    ++consoleCount;
    if (consoleList.size() < standin::CONSOLE_CAPTURE_LIMIT) {
        consoleList.push_back(standin::text(line));
        if (echo) std::printf("%s\n", consoleList.back().c_str());
    } else if (echo) {
        std::printf("%s\n", standin::text(line).c_str());
    }
}

void GeDebugOut(const String& line) { debugList.push_back(standin::text(line)); }

namespace standin {
const std::vector<std::string>& consoleLines() { return consoleList; }
std::size_t consoleLineCount() { return consoleCount; }
const std::vector<std::string>& debugLines() { return debugList; }
void clearConsole() {
    consoleList.clear();
    consoleCount = 0;
    debugList.clear();
}
void setConsoleEcho(bool on) { echo = on; }
}  // namespace standin
