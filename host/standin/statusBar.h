#pragma once
// The status-bar calls as the stand-in recorded them.

#include <string>
#include <vector>

#include "host/interface/statusBar.h"

namespace standin {
enum class StatusKind { CLEAR, SPIN, BAR, TEXT };
struct StatusEvent {
    StatusKind kind;
    LONG value;        // BAR: the percent
    std::string text;  // TEXT: the text
};
const std::vector<StatusEvent>& statusEvents();
void clearStatusEvents();
}  // namespace standin
