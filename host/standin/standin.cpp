#include "host/standin/standin.h"

#include <vector>

namespace {

// A function-local static, so hooks registered during static initialisation of other
// units always find it built.
std::vector<void (*)()>& hooks() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

namespace standin {

ResetHook::ResetHook(void (*resetFunction)()) { hooks().push_back(resetFunction); }

void reset() {
    for (void (*f)() : hooks()) f();
}

}  // namespace standin
