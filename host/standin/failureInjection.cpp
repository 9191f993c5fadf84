/*
 * Keeps one failure plan per allocation kind in a static table. failNext and throwNext write a
 * plan; allocationFails uses it up call by call. The reset hook clears plans and call counts
 * alike.
 */
#include "host/standin/failureInjection.h"

#include <atomic>
#include <new>

#include "host/standin/standin.h"

namespace {

// Host calls are made on the host's threads too: the counts are atomic (a test plans
// failures from one thread).
struct Plan {
    std::atomic<int> skip{0};
    std::atomic<int> fail{0};
    std::atomic<long> calls{0};
    std::atomic<bool> throws{false};
};
Plan plans[static_cast<int>(standin::AllocKind::COUNT)];

const standin::ResetHook hook([] {
    for (Plan& p : plans) {
        p.skip = 0;
        p.fail = 0;
        p.calls = 0;
        p.throws = false;
    }
});

Plan* planOf(standin::AllocKind kind) {
    const int k = static_cast<int>(kind);
    // COUNT and values outside the enum give null, which the callers treat as nothing planned.
    return k >= 0 && k < static_cast<int>(standin::AllocKind::COUNT) ? &plans[k] : nullptr;
}

}  // namespace

namespace standin {

void failNext(AllocKind kind, int count, int skip) {
    if (Plan* p = planOf(kind)) {
        p->fail = count > 0 ? count : 0;
        p->skip = skip > 0 ? skip : 0;
        p->throws = false;
    }
}

void throwNext(AllocKind kind, int count, int skip) {
    failNext(kind, count, skip);
    // Has to follow failNext, which clears the flag.
    if (Plan* p = planOf(kind)) p->throws = true;
}

bool allocationFails(AllocKind kind) {
    Plan* p = planOf(kind);
    if (!p) return false;
    p->calls.fetch_add(1, std::memory_order_relaxed);
    if (p->fail.load(std::memory_order_relaxed) == 0) return false;
    // Skips are used up before failures: count 2 with skip 1 makes the next four calls answer
    // false, true, true, false.
    if (p->skip > 0) {
        --p->skip;
        return false;
    }
    --p->fail;
    if (p->throws) throw std::bad_alloc();
    return true;
}

long allocationCalls(AllocKind kind) {
    const Plan* p = planOf(kind);
    return p ? p->calls.load() : 0;
}

}  // namespace standin
