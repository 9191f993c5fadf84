#pragma once
// sy::ClassicPhiball: the classic phyllotactic ball. Copies of the first child (its elements) are
// placed over a band of a sphere: heights step down the band, evenly or weighted by the elements'
// scales, and each azimuth is the running sum of a divergence angle. Every further child sits
// once at the origin. The weighted distribution writes two debug traces.

#include "core/classic/classicSimple.h"

namespace sy {

enum ClassicPhiballId : long {
    CLASSIC_PHIBALL_COUNT = 20300,       // double m: n = floor(m); the even distribution places every i < m
    CLASSIC_PHIBALL_RADIUS = 20301,      // double: the widest ring's radius, before the model scale
    CLASSIC_PHIBALL_WEIGHT = 20302,      // double e: how far the scales weigh the spacing; 0 even
    CLASSIC_PHIBALL_DIVERGENCE = 20303,  // curve at u: the azimuth step after each element
    CLASSIC_PHIBALL_BAND = 20304,        // curve: its values at 0 and 1 bound the band (polar angles)
    CLASSIC_PHIBALL_SCALE = 20305,       // curve at u: the element's scale, and its spacing weight
    CLASSIC_PHIBALL_OFFSET = 20306,      // curve at u: the element's lift along z, before the model scale
};

class ClassicPhiball : public ClassicSimple {
public:
    static constexpr int MAX_ELEMENTS = 100000;

    ClassicPhiball() = default;
    ~ClassicPhiball() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 the elements (4), every further child at the origin (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // The element segment (type 4), whatever the mask, then with bit 16 the identity standard link:
    // answers 4 or 20. 0 with nothing appended when a curve is missing, the count is below 1 or
    // memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

// One element's link: scaled, moved out by radius / bandCos along z, tilted by the polar angle
// theta, turned by the azimuth phi about z and lifted by bandSin * radius / bandCos + offset.
// Valid, at position u with index and count, carrying the three context values.
Link PhiballChild(double theta, double phi, double scale, double radius, double offset, double bandCos,
                  double bandSin, double u, int count, int index, double context6003, double context6000,
                  double context6004);

}  // namespace sy
