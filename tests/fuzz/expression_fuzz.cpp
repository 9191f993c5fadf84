// Any text given to sy::Expression::set must neither crash, hang nor read out of bounds, and a
// printed text must read back unless it holds a constant in exponent form or an infinity, or a
// variable named by a parenthesis.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/foundation/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sy::Expression e;
    if (!e.set(text)) {
        if (!e.get().empty() || !e.variablesUsed().empty() || e.evaluate({}) != 0.0) std::abort();
        return 0;
    }
    const std::map<char, double> variables = {{'x', 0.5}, {'u', -2.0}, {'t', 1e10}};
    e.evaluate(variables);
    const std::string printed = e.get();
    sy::Expression again;
    // A digit followed by e only comes from the exponent form; "inf" only from a constant.
    // A variable named by a parenthesis prints as one and then reads as a group.
    const std::set<char> letters = e.variablesUsed();
    if (letters.count('(') || letters.count(')')) return 0;
    bool readable = printed.find("inf") == std::string::npos;
    for (std::size_t i = 1; i < printed.size(); ++i)
        if (printed[i] == 'e' && printed[i - 1] >= '0' && printed[i - 1] <= '9') readable = false;
    if (again.set(printed)) {
        // Only a group around one letter loses its parentheses when read again.
        if (again.get().size() > printed.size()) std::abort();
        again.evaluate(variables);
    } else if (readable) {
        std::abort();
    }
    return 0;
}
