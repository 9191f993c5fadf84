#pragma once
// The curves of a straight horn or leaf path, for the tests of both models.

#include <initializer_list>

#include "core/classic/classicHorn.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/classicModel.h"

// Every curve a straight horn reads, but the one under `without`: no turns, one unit of advance
// along z per unit of step, unit thickness, no twist, node frames unturned and unscaled, a node at
// every frame.
inline void straightCurves(sy::ParameterSetData& p, long without = 0) {
    const auto set = [&](long id, double value) {
        if (id != without) p.setCurve(id, flatCurve(value));
    };
    for (long id : std::initializer_list<long>{sy::CLASSIC_PROFILE_SCALE, sy::CLASSIC_HORN_BEND_X,
                                               sy::CLASSIC_HORN_BEND_Y, sy::CLASSIC_HORN_BEND_Z, sy::CLASSIC_HORN_MOVE_X,
                                               sy::CLASSIC_HORN_MOVE_Y, sy::CLASSIC_HORN_TWIST,
                                               sy::CLASSIC_HORN_NODE_TURN})
        set(id, 0);
    for (long id : {sy::CLASSIC_HORN_MOVE_Z, sy::CLASSIC_HORN_THICKNESS, sy::CLASSIC_HORN_NODE_SCALE,
                    sy::CLASSIC_HORN_NODE_SPACING})
        set(id, 1);
}

