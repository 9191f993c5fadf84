#pragma once
// sy::ClassicSimple: the base of the classic component models (tree, horn, leaf, hydra, wreath,
// phiball, revo, prune, hyperpatch) and itself the component of a plain or grouping classic
// node. It adds the shared classic parameters and places every child at one standard frame
// turned by the node's simple tropism. Like every component it keeps no parameters of its own.

#include <string>
#include <vector>

#include "core/components/simple.h"

namespace sy {

// The parameters every classic model shares.
enum ClassicId : long {
    CLASSIC_RESERVED_20100 = 20100,  // double 0.0; written for scene files, read by no model
    CLASSIC_RESERVED_20101 = 20101,  // double 1.0; likewise
    CLASSIC_SCALE = 20102,           // double: the model scale, the unit length by default
    CLASSIC_TROPISM_AXIS = 20103,    // int: the simple tropism's axis, taken as its low 16 bits
    CLASSIC_TROPISM_MODE = 20104,    // int: the simple tropism's mode, likewise
    CLASSIC_TROPISM_STRENGTH = 20105,  // double
    CLASSIC_RESERVED_20106 = 20106,  // bool true; likewise read by no model
    CLASSIC_PROFILE_SCALE = 20107,   // curve: the radius factor around a swept cross-section
};

class ClassicSimple : public Simple {
public:
    ClassicSimple() = default;
    ~ClassicSimple() override = default;

    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    bool makesMesh(const ParameterSet& params) const override;
    // Every child 16.
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;
    // With bit 16 in mask: one standard link, the node's parent frame turned by the simple
    // tropism in world axes. Answers 16, or 0 (segments unchanged) without the bit or without
    // memory.
    int evaluate(const ParameterSet& params, OGeomStream& stream, int mask, std::vector<LinkSegment>& segments,
                 double detail) override;

    // The simple tropism's correction for a frame under this node's parameters.
    virtual mt::Matrix getOrientationTropism(const ParameterSet& params, const mt::Matrix& frame) const;

    // Whether the instance with this link index grows; every one does.
    bool checkSwitch(unsigned int switchValue) const;
    // The identity, whatever the argument.
    mt::Matrix getTransformation(double) const;
};

}  // namespace sy
