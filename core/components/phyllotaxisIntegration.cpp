#include "core/components/phyllotaxisIntegration.h"

#include <cmath>
#include <iterator>

namespace sy {

void PhyllotaxisIntegration::add(double parameter, double circumference) {
    if (std::isnan(parameter)) return;
    _samples.emplace(parameter, circumference);
    _cursor = _samples.end();
}

void PhyllotaxisIntegration::iterateInit() { _cursor = _samples.begin(); }

void PhyllotaxisIntegration::goTo(double x) {
    const auto above = _samples.upper_bound(x);
    if (above == _samples.end())
        _cursor = _samples.end();
    else
        // Callers start at or after the first sample; an x below it starts there too.
        _cursor = above == _samples.begin() ? above : std::prev(above);
}

bool PhyllotaxisIntegration::iterate(double& x, double& y) {
    if (_cursor == _samples.end()) return false;
    x = _cursor->first;
    y = _cursor->second;
    ++_cursor;
    return true;
}

}  // namespace sy
