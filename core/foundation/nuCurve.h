#pragma once
// sy::NuCurve and sy::NuCurveData: a rational curve of control points, knots and an order,
// kept for patch writers. Evaluation is not implemented: every curve answers the origin.
// No operation sizes the knot list, so a curve holds no knots unless a derived class adds them.

#include <vector>

#include "core/foundation/mathTypes.h"

namespace sy {

class NuCurve {
public:
    virtual ~NuCurve() = default;
    virtual int getCvCount() const = 0;
    virtual void setCvCount(int count) = 0;
    virtual int getOrder() const = 0;
    virtual void setOrder(int order) = 0;
    virtual int getKnotCount() const = 0;
    virtual double getKnot(int i) const = 0;
    virtual bool setKnot(int i, double value) = 0;
    virtual mt::Hpoint getCv(int i) const = 0;
    virtual bool setCv(int i, const mt::Hpoint& cv) = 0;
    virtual mt::Point evaluate(double t) const;
};

class NuCurveData : public NuCurve {
public:
    int getCvCount() const override;
    // New points are (0, 0, 0, 1); a negative count empties the list.
    void setCvCount(int count) override;
    int getOrder() const override { return _order; }
    void setOrder(int order) override { _order = order; }
    int getKnotCount() const override;
    // 0 outside the knot list.
    double getKnot(int i) const override;
    bool setKnot(int i, double value) override;
    // (0, 0, 0, 1) outside the list.
    mt::Hpoint getCv(int i) const override;
    bool setCv(int i, const mt::Hpoint& cv) override;

private:
    std::vector<mt::Hpoint> _cvs;
    std::vector<double> _knots;
    int _order = 0;
};

}  // namespace sy
