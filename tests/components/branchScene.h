#pragma once
// A default Branch with everything a caller hands it: the parameters init wrote, a three-point
// straight path of length 2 along +z (points at z 0, 1, 2 with the parameters 0, 0.5, 1) and an
// 8-point circle profile of radius 1, both as nodes in the context slots.

#include <set>

#include "core/components/branch.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/parameterSetData.h"
#include "tests/support/sceneNodes.h"
#include "tests/support/splineBuilder.h"

// The in-memory set, able to hide curves so that a test can take one away.
class BranchParameters : public sy::ParameterSetData {
public:
    const sy::CurveParam* getCurve(long id, bool* found = nullptr) const override {
        if (hidden.count(id)) {
            if (found) *found = false;
            return nullptr;
        }
        return sy::ParameterSetData::getCurve(id, found);
    }
    std::set<long> hidden;
};

struct BranchScene {
    BranchScene() {
        branch.init(ps, 100.0);
        usePath(&pathNode);
        useProfile(&profileNode);
    }
    void usePath(const sy::BaseNode* node) { ps.pathLink = node; }
    void useProfile(const sy::BaseNode* node) { ps.objectLink = node; }
    void useCollision(const sy::BaseNode* node) { ps.collision = node; }
    void setWorld(const mt::Matrix& m) { ps.worldPlacement = m; }
    void setContext(double growth, double thickness, double density) {
        ps.linkValue = growth;
        ps.linkValue2 = thickness;
        ps.linkValue3 = density;
    }
    const sy::CurveParam& curve(long id) const { return *ps.sy::ParameterSetData::getCurve(id); }

    BranchParameters ps;
    sy::Branch branch;
    LinearSpline path = straightPath<LinearSpline>(2.0);
    sy::SplineData profile = circlePath(1.0, 8);
    SplineNode pathNode{&path};
    SplineNode profileNode{&profile};
};
