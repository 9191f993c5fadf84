/*
 * Keeps one process-wide list of status bar calls: every status function appends an event, and
 * tests read or empty the list through the standin functions. A reset empties it as well.
 */
#include "host/interface/statusBar.h"
#include "host/standin/statusBar.h"

#include "host/standin/hostString.h"
#include "host/standin/standin.h"

namespace {

std::vector<standin::StatusEvent> events;
const standin::ResetHook hook([] { events.clear(); });

}  // namespace

void StatusClear() { events.push_back({standin::StatusKind::CLEAR, 0, {}}); }
void StatusSetSpin() { events.push_back({standin::StatusKind::SPIN, 0, {}}); }
void StatusSetBar(LONG percent) { events.push_back({standin::StatusKind::BAR, percent, {}}); }
void StatusSetText(const String& text) { events.push_back({standin::StatusKind::TEXT, 0, standin::text(text)}); }

namespace standin {
// Returns the live list by reference, so later status calls show up in it and clearing empties it
// for the holder too.
const std::vector<StatusEvent>& statusEvents() { return events; }
void clearStatusEvents() { events.clear(); }
}  // namespace standin
