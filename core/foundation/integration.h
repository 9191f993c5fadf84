#pragma once
// mt::Integration: a cursor over samples (x, y) sorted by x, read as a piecewise linear
// function; the area under it and the inverse of that area work through the cursor alone.

namespace mt {

class Integration {
public:
    virtual ~Integration() = default;
    // Puts the cursor on the first sample.
    virtual void iterateInit() = 0;
    // Puts the cursor on the last sample whose x does not exceed x.
    virtual void goTo(double x) = 0;
    // Writes the sample under the cursor and advances; false, writing nothing, past the last.
    virtual bool iterate(double& x, double& y) = 0;

    // The area under y between from and to.
    double integrate(double from, double to);
    // The x at which the area from `from` reaches `area`, not beyond the samples up to `to`.
    double integrateUntil(double from, double to, double area);
};

}  // namespace mt
