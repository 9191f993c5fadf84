#pragma once
// Nodes as a component sees them, for tests: a node that is only a spline (a profile or a path
// handed over by the caller) and a collision plane.

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/baseNode.h"
#include "core/foundation/spline.h"

// Lent: the test keeps the spline alive.
class SplineNode : public sy::BaseNode {
public:
    explicit SplineNode(const sy::Spline* spline, const mt::Matrix& parentToObject = mt::Matrix())
        : _spline(spline), _parentToObject(parentToObject) {}
    std::string getName() const override { return "spline"; }
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return _parentToObject; }
    const sy::Spline* getObjSpline() const override { return _spline; }
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }

private:
    const sy::Spline* _spline;
    mt::Matrix _parentToObject;
};

// The plane z = height in world space. intersect answers the distance from the origin to the
// plane along the direction when the plane lies within the direction's length, else -1, and
// records every ray it is asked about.
class PlaneNode : public sy::BaseNode {
public:
    explicit PlaneNode(double height) : _height(height) {}
    std::string getName() const override { return "plane"; }
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return mt::Matrix(); }
    double intersect(const mt::Point& origin, const mt::Vector& direction, bool) const override {
        rays.emplace_back(origin, direction);
        if (direction.z == 0.0) return -1.0;
        const double along = (_height - origin.z) / direction.z;
        if (along < 0.0 || along > 1.0) return -1.0;
        return along * mt::length(direction);
    }

    mutable std::vector<std::pair<mt::Point, mt::Vector>> rays;

private:
    double _height;
};
