#pragma once
// Memory for the plug-in's own objects, taken from the host: a new T, or null when the
// allocation fails (never a throw). Tests make it fail through AllocKind::MEMORY.

#include <new>
#include <utility>

#include "host/standin/failureInjection.h"

template <class T, class... Args>
T* HostNew(Args&&... args) {
    if (standin::allocationFails(standin::AllocKind::MEMORY)) return nullptr;
    return new (std::nothrow) T(std::forward<Args>(args)...);
}
