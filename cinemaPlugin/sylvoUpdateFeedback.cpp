#include "cinemaPlugin/sylvoUpdateFeedback.h"

#include <limits>

#include "host/files/resource.h"
#include "host/interface/statusBar.h"
#include "host/interface/timer.h"

SylvoUpdateFeedback* updateFeedback = nullptr;

namespace {

// The status text, with the object's name as its one parameter.
constexpr LONG STATUS_TEXT_ID = 10025;
constexpr LONG SHOW_AFTER_MS = 500;

}  // namespace

void SylvoUpdateFeedback::startObject(const String& name, int total) {
    const std::lock_guard<std::mutex> hold(_lock);
    if (_depth == 0) {
        _total = total;
        _done = 0;
        _startTime = GeGetTimer();
        _shown = 0;
        _name = name;
    }
    ++_depth;
}

void SylvoUpdateFeedback::statusStepBar() {
    const std::lock_guard<std::mutex> hold(_lock);
    if (_depth != 1) return;
    if (_done < std::numeric_limits<int>::max()) ++_done;
    // Modular difference, so that a wrap of the 32-bit timer still gives the elapsed time.
    const LONG elapsed = static_cast<LONG>(static_cast<ULONG>(GeGetTimer()) - static_cast<ULONG>(_startTime));
    if (!_shown && elapsed > SHOW_AFTER_MS) {
        _shown = 1;
        StatusSetText(GeLoadString(STATUS_TEXT_ID, _name));
    }
    // No bar while the total is not positive: there is nothing to divide by.
    if (_shown && _total > 0) StatusSetBar(static_cast<LONG>(static_cast<long long>(_done) * 100 / _total));
}

void SylvoUpdateFeedback::finishObject() {
    const std::lock_guard<std::mutex> hold(_lock);
    if (_depth <= 0) return;
    --_depth;
    if (_depth < 1 && _shown) StatusClear();
}
