#pragma once
// sy::Hydra: places copies of its first child at the ends of a fan of arms. Each arm is turned by
// angle curves over the arm number; each copy is spun, scaled and handed a growth value. Makes no
// geometry: its only output is one segment of LINK_NODES frames.

#include "core/components/sharedIds.h"
#include "core/components/simple.h"

namespace sy {

// The hydra's own parameters; it also reads PARAM_ELEMENT_COUNT (the arm count), PARAM_ROUND_UP,
// PARAM_ELEMENT_SCALE, PARAM_GROWTH and PARAM_USE_GROWTH.
enum HydraParameterId : long {
    HYDRA_ARM_LENGTH = 1501,  // double
    HYDRA_TWIST = 1601,       // curve over the arm parameter: tilt about y (mode 0) or turn about z (mode 1)
    HYDRA_SPIN = 1602,        // curve over the arm parameter: each copy's turn about its own z
    HYDRA_ANGLE = 1603,       // curve over the arm position: the arm's turn about x
    HYDRA_MODE = 1605,        // int: 0 or 1, any other value leaves the arms at the origin
};

class Hydra : public virtual Simple {
public:
    // Arm counts above this are limited to it, with a warning.
    static constexpr int MAX_ARMS = 100000;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
