/*
 * Stands in for a link translator by recording its use: Init keeps the document pointer and
 * Translate sets a flag, with no link touched.
 */
#include "host/nodes/aliasTrans.h"

#include <new>

#include "host/standin/failureInjection.h"

AliasTrans* AliasTrans::Alloc() {
    if (standin::allocationFails(standin::AllocKind::ALIAS)) return nullptr;
    return new (std::nothrow) AliasTrans();
}

void AliasTrans::Free(AliasTrans*& trans) {
    delete trans;
    trans = nullptr;
}

Bool AliasTrans::Init(BaseDocument* doc) {
    if (standin::allocationFails(standin::AllocKind::ALIAS)) return false;
    _doc = doc;
    return true;
}

// The flag is not cleared by a later Init, so it tells whether Translate ran at any time in this
// translator's life.
void AliasTrans::Translate(Bool /*all*/) { _translated = true; }
