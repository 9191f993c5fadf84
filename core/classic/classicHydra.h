#pragma once
// sy::ClassicHydra: the classic radial arrangement. Copies of the first child sit on arms that
// start at the model's origin, each turned about z, x and z again by three angle curves and
// scaled by a fourth; every further child sits once at the origin, unturned.

#include "core/classic/classicSimple.h"

namespace sy {

enum ClassicHydraId : long {
    CLASSIC_HYDRA_COUNT = 20600,        // double: arm count, its floor taken
    CLASSIC_HYDRA_TURN_BEFORE = 20601,  // curve at u: the turn about z before the x turn
    CLASSIC_HYDRA_TURN_AFTER = 20602,   // curve at u: the turn about z after the x turn
    CLASSIC_HYDRA_ANGLE = 20603,        // curve at i/n: the turn about x
    CLASSIC_HYDRA_SCALE = 20604,        // curve at u: the arm's uniform scale
};

class ClassicHydra : public ClassicSimple {
public:
    static constexpr int MAX_ARMS = 100000;

    ClassicHydra() = default;
    ~ClassicHydra() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 at the arms (4), every further child at the origin (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // The arm links (bit 4) and the identity standard link (bit 16); 0 with nothing appended when
    // a curve is missing or memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
