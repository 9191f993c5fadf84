#pragma once
// sy::ClassicWreath: the classic ring. Copies of the first child sit on a ring about the
// model's z axis, arm 0 on +y and each next one 2 pi / count further toward +x; every further
// child sits once at the origin, unturned.

#include "core/classic/classicSimple.h"

namespace sy {

enum ClassicWreathId : long {
    CLASSIC_WREATH_COUNT = 20700,   // double: its floor is the arm count, the angle step uses it whole
    CLASSIC_WREATH_RADIUS = 20701,  // double: the ring's radius
};

class ClassicWreath : public ClassicSimple {
public:
    static constexpr int MAX_ARMS = 100000;

    ClassicWreath() = default;
    ~ClassicWreath() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 on the ring (4), every further child at the origin (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // The ring links (bit 4) and the identity standard link (bit 16); 0 with nothing appended
    // when memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
