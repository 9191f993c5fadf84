#pragma once
// AliasTrans: redirects links inside cloned nodes to the clones. The stand-in's translator
// succeeds and leaves links as they are; Alloc and Init can be made to fail (AllocKind::ALIAS).

#include "host/values/hostTypes.h"

class BaseDocument;

class AliasTrans {
public:
    // Null on failure.
    static AliasTrans* Alloc();
    static void Free(AliasTrans*& trans);
    // False on failure.
    Bool Init(BaseDocument* doc);
    void Translate(Bool all);

    // For tests: the document of the last Init and whether Translate ran.
    BaseDocument* standinDocument() const { return _doc; }
    Bool standinTranslated() const { return _translated; }

private:
    AliasTrans() = default;
    BaseDocument* _doc = nullptr;
    Bool _translated = false;
};
