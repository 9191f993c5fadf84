/*
 * Counts break tests from zero, so _breakAfter 2 first answers true on the third call.
 */
#include "host/evaluation/hierarchyHelp.h"

Bool BaseThread::TestBreak() {
    const LONG asked = _tests++;
    return _breakAfter >= 0 && asked >= _breakAfter;
}
