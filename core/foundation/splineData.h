#pragma once
// sy::SplineData: the in-memory spline, owning its linear points and segments. It does not
// interpolate: uniformPosition is always the origin.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"
#include "core/foundation/spline.h"

namespace sy {

class SplineData : public Spline {
public:
    struct Segment {
        std::uint32_t count = 0;
        bool closed = false;
    };

    unsigned getSegmentCount() const override;
    unsigned getSegmentPointCount(unsigned s) const override;
    bool isSegmentClosed(unsigned s) const override;
    mt::Point uniformPosition(double u, unsigned s) const override;
    unsigned getLinearPointCount() const override;
    bool getLinearPoint(unsigned i, double& u, mt::Point& p) const override;
    bool isEditable() const override;
    // Keeps existing points, adds (0.0, origin) ones and resets every segment to count 0, open.
    // False, changing nothing, when the storage cannot be had.
    bool init(unsigned points, unsigned segments) override;
    bool finish() override;
    // Neither setter checks the counts against each other.
    bool setLinearPoint(unsigned i, double u, const mt::Point& p) override;
    bool setSegment(unsigned s, unsigned count, bool closed) override;

    // Maps every position by m (row vector, w = 1; the fourth column is ignored); parameters stay.
    bool transform(const mt::Matrix& m);
    // A closed circle of max(n, 3) points in the xy plane, starting at (0, radius, 0) toward +x,
    // with the parameters k/n.
    bool circle(double radius, unsigned n);

private:
    std::vector<std::pair<double, mt::Point>> _points;
    std::vector<Segment> _segments;
};

}  // namespace sy
