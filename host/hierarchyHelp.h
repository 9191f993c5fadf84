#pragma once
// HierarchyHelp: what a generator's rebuild is told about the evaluation it runs in.
// Provisional: the document evaluation brings the full one.

#include "host/hostTypes.h"

class BaseDocument;
class BaseThread;

class HierarchyHelp {
public:
    HierarchyHelp(BaseDocument* doc, Real lod, BaseThread* thread) : _doc(doc), _lod(lod), _thread(thread) {}
    BaseDocument* GetDocument() const { return _doc; }
    Real GetLOD() const { return _lod; }
    BaseThread* GetThread() const { return _thread; }

private:
    BaseDocument* _doc;
    Real _lod;
    BaseThread* _thread;
};
