#include "host/standin/failureInjection.h"

#include "host/standin/standin.h"

namespace {

struct Plan {
    int skip = 0;
    int fail = 0;
    long calls = 0;
};
Plan plans[static_cast<int>(standin::AllocKind::COUNT)];

const standin::ResetHook hook([] {
    for (Plan& p : plans) p = Plan();
});

Plan* planOf(standin::AllocKind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < static_cast<int>(standin::AllocKind::COUNT) ? &plans[k] : nullptr;
}

}  // namespace

namespace standin {

void failNext(AllocKind kind, int count, int skip) {
    if (Plan* p = planOf(kind)) {
        p->fail = count > 0 ? count : 0;
        p->skip = skip > 0 ? skip : 0;
    }
}

bool allocationFails(AllocKind kind) {
    Plan* p = planOf(kind);
    if (!p) return false;
    ++p->calls;
    if (p->fail == 0) return false;
    if (p->skip > 0) {
        --p->skip;
        return false;
    }
    --p->fail;
    return true;
}

long allocationCalls(AllocKind kind) {
    const Plan* p = planOf(kind);
    return p ? p->calls : 0;
}

}  // namespace standin
