#pragma once
// SylvoUpdateFeedback: status-bar feedback while a generator places copies of its children.
// Only the outermost of nested generations counts; the text and bar appear only once a
// generation has lasted more than 500 ms, and are cleared at its end only if they appeared.
// The host rebuilds generators on several threads, all reporting to the one object: each call
// holds its lock, so the counters and the name stay whole.

#include <mutex>

#include "host/values/hostString.h"

class SylvoUpdateFeedback {
public:
    SylvoUpdateFeedback() = default;
    ~SylvoUpdateFeedback() = default;

    // At depth 0 starts a generation of total steps for the named object; always deepens.
    void startObject(const String& name, int total);
    // One step of the outermost generation; ignored at any other depth.
    void statusStepBar();
    // Ends one level; the last one clears the status bar if the text was shown. An unmatched
    // call (depth already 0) does nothing.
    void finishObject();

private:
    std::mutex _lock;
    int _total = 0;
    int _done = 0;
    int _depth = 0;
    int _startTime = 0;
    String _name;
    int _shown = 0;
};

// The one process-wide feedback object: made by the plug-in's start function and deleted by
// its end function; null outside.
extern SylvoUpdateFeedback* updateFeedback;
