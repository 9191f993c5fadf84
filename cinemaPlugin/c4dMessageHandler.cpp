/*
 * Routes the core's messages to the host console and its progress to the status bar. InitMessages
 * hands the two global handlers to the core's sinks; from then on each message kind passes through
 * one print helper, and progress fractions become whole percentages.
 */
#include "cinemaPlugin/c4dMessageHandler.h"

#include <cmath>
#include <limits>

#include "cinemaPlugin/hostText.h"
#include "host/interface/console.h"
#include "host/interface/statusBar.h"

// The sinks keep using these by address, so they have static lifetime rather than belonging to a
// caller.
C4dMessageHandler c4dmsg;
C4dProgressHandler c4dprogress;

namespace {

void print(const char* prefix, const std::string& text) { GePrint(ToHostString(prefix + text)); }

}  // namespace

void C4dMessageHandler::error(const std::string& text) { print("Sylvo Error: ", text); }
void C4dMessageHandler::warning(const std::string& text) { print("Sylvo Warning: ", text); }
void C4dMessageHandler::info(const std::string& text) { print("Sylvo Info: ", text); }
void C4dMessageHandler::debug(const std::string& text) { print("Sylvo Debug: ", text); }
void C4dMessageHandler::verbatim(const std::string& text) { print("", text); }

void C4dProgressHandler::init(const std::string& /*text*/) {}
void C4dProgressHandler::clear() { StatusClear(); }
void C4dProgressHandler::spin() { StatusSetSpin(); }

// 0.999 gives 99, not 100. Values outside 0 to 1 are passed on as they are, so 1.5 gives 150.
void C4dProgressHandler::setVal(double v) {
    const double percent = v * 100.0;
    // Only a product inside the long range may be converted; not-a-number shows an empty bar.
    LONG bar = 0;
    // Infinities end in these two limits; not-a-number fails both comparisons and reaches the last
    // test.
    if (percent >= static_cast<double>(std::numeric_limits<LONG>::max()))
        bar = std::numeric_limits<LONG>::max();
    else if (percent <= static_cast<double>(std::numeric_limits<LONG>::min()))
        bar = std::numeric_limits<LONG>::min();
    else if (!std::isnan(percent))
        bar = static_cast<LONG>(percent);
    StatusSetBar(bar);
}

bool C4dProgressHandler::getCancel() const { return false; }

Bool InitMessages() {
    sy::msg.setHandler(&c4dmsg);
    sy::progress.setHandler(&c4dprogress);
    return true;
}
