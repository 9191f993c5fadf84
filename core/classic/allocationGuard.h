#pragma once
// Keeps std::bad_alloc inside the classic models: the scene graph and the host call them through
// sy::Simple and expect an answer, never an exception.

#include <new>

namespace sy {

// Answers work(); when memory runs out inside it, answers fallback instead.
template <class Result, class Work>
Result unlessOutOfMemory(Result fallback, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return fallback;
    }
}

}  // namespace sy
