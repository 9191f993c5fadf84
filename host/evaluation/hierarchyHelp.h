#pragma once
// What the host hands a generator's rebuild: the document, the level of detail and the
// evaluation thread, whose break test a test can script.

#include "host/values/hostTypes.h"

class BaseDocument;

class BaseThread {
public:
    // breakAfter: the break test answers false this many times, then true; negative never.
    explicit BaseThread(LONG breakAfter = -1) : _breakAfter(breakAfter) {}
    // True when the user asks the evaluation to stop.
    Bool TestBreak();
    // For tests: how often the break test was asked.
    LONG standinBreakTests() const { return _tests; }

private:
    LONG _breakAfter;
    LONG _tests = 0;
};

class HierarchyHelp {
public:
    HierarchyHelp(BaseDocument* doc, Real lod, BaseThread* thread) : _doc(doc), _lod(lod), _thread(thread) {}

    BaseDocument* GetDocument() const { return _doc; }
    Real GetLOD() const { return _lod; }
    // May be null.
    BaseThread* GetThread() const { return _thread; }
    // Flags a generator sets for the host; the stand-in only keeps them (ORed).
    void SetFlag(LONG flag) { _flags |= flag; }
    LONG GetFlags() const { return _flags; }

private:
    BaseDocument* _doc;
    Real _lod;
    BaseThread* _thread;
    LONG _flags = 0;
};
