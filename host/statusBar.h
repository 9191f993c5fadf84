#pragma once
// The host status bar. The stand-in records every call as an event in order.

#include <string>
#include <vector>

#include "host/hostString.h"

void StatusClear();
void StatusSetSpin();
// The bar in percent; recorded as given, not clamped.
void StatusSetBar(LONG percent);
void StatusSetText(const String& text);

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
