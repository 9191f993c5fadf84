#pragma once
// sy::PhyllotaxisIntegration: the circumference of a path's surface of revolution, sampled at the
// path's linear points, walked as an mt::Integration. The area under it is the swept area per
// unit of path parameter.

#include <map>

#include "core/foundation/integration.h"

namespace sy {

class PhyllotaxisIntegration : public mt::Integration {
public:
    PhyllotaxisIntegration() = default;
    // The cursor points into the own map, so a copy would walk another object's samples.
    PhyllotaxisIntegration(const PhyllotaxisIntegration&) = delete;
    PhyllotaxisIntegration& operator=(const PhyllotaxisIntegration&) = delete;

    // Adds the sample (parameter, circumference); a parameter already present keeps its first one, and
    // a NaN parameter, which has no place in the order, adds nothing.
    void add(double parameter, double circumference);
    std::size_t size() const { return _samples.size(); }

    // To the first sample, or past the end when there is none.
    void iterateInit() override;
    // To the last sample whose parameter does not exceed x; past the end when none exceeds x.
    void goTo(double x) override;
    bool iterate(double& x, double& y) override;

private:
    std::map<double, double> _samples;
    std::map<double, double>::const_iterator _cursor = _samples.end();
};

}  // namespace sy
