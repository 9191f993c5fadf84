#pragma once
// sy::CurveParamIntegration: the walk over a curve's control vertices as samples, (0, start y),
// each interior vertex, (1, end y); interpolation and expression play no part. The curve is lent
// and must outlive the walk.

#include <cstdint>

#include "core/foundation/curveParam.h"
#include "core/foundation/integration.h"

namespace sy {

class CurveParamIntegration : public mt::Integration {
public:
    explicit CurveParamIntegration(const CurveParam& curve) : _curve(curve) {}

    void iterateInit() override { _cursor = 0; }
    void goTo(double u) override;
    bool iterate(double& x, double& y) override;

private:
    std::uint32_t _cursor = 0;
    const CurveParam& _curve;
};

}  // namespace sy
