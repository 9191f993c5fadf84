#pragma once
// AliasTrans: redirects links inside cloned nodes to the clones. The stand-in's translator
// succeeds and leaves links as they are; Alloc and Init fail on demand (ALIAS failures).

#include "host/hostTypes.h"

class BaseDocument;

class AliasTrans {
public:
    // Null on failure.
    static AliasTrans* Alloc();
    static void Free(AliasTrans*& trans);
    // Prepares the translator for clones made within doc; false on failure.
    Bool Init(BaseDocument* doc);
    // Resolves the links of what was cloned through this translator.
    void Translate(Bool connectOld);

private:
    AliasTrans() = default;
    BaseDocument* _document = nullptr;
};
