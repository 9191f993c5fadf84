#pragma once
// sy::ClassicLeaf: the classic leaf blade. The profile of its first child is swept, tip closed,
// along a short path built from the horn's turn and advance curves (length 1), bent by two
// tropism curves toward world up and down and by the simple tropism; further children get the
// tip frame and the origin turned by the simple tropism. It never reads the horn's spine.

#include "core/classic/classicHorn.h"

namespace sy {

enum ClassicLeafId : long {
    CLASSIC_LEAF_UP = 20510,    // curve: the bend toward world +z along the path
    CLASSIC_LEAF_DOWN = 20511,  // curve: the bend toward world -z
};

class ClassicLeaf : public ClassicHorn {
public:
    ClassicLeaf() = default;
    ~ClassicLeaf() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Child 0 the profile (1), 1 the tip (8), every further child standard (16).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // Writes the blade whatever the mask, then appends the tip (bit 8, when there is a path) and
    // the standard link (bit 16). 0 with nothing appended when a curve is missing, the sweep
    // fails or memory runs out.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;
};

}  // namespace sy
