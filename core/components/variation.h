#pragma once
// sy::Variation: chooses one of its children per placed copy, from the copy's index and count
// (context ids 6001 and 6002): cyclically, in proportion, at random with a fixed seed, or by
// matching one index. The chosen child is flagged LINK_STANDARD, every other LINK_NONE.

#include "core/components/simple.h"

namespace sy {

enum VariationParameterId : long {
    VARIATION_MODE = 1000,          // int: 1 proportional, 2 random, 3 matching, any other cyclic
    VARIATION_SEED = 1001,          // int, taken as unsigned 32 bits
    VARIATION_MATCH_INDEX = 1002,   // int: the copy index that chooses child 1 in the matching mode
    VARIATION_RESERVED_INT = 9003,  // read, without influence on the choice
    VARIATION_RESERVED_A = 9004,    // double, read, without influence
    VARIATION_RESERVED_B = 9005,    // double, read, without influence
    VARIATION_DISTANCE_REFERENCE = 9006,  // object: only reported when set
};

enum VariationMode : int {
    VARIATION_CYCLIC = 0,
    VARIATION_PROPORTIONAL = 1,
    VARIATION_RANDOM = 2,
    VARIATION_MATCHING = 3,
};

constexpr const char* MSG_VARIATION_DISTANCE_REFERENCE = "Distance Reference found...";

class Variation : public virtual Simple {
public:
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // One flag per child: LINK_STANDARD for the chosen one, LINK_NONE for the others (and for all
    // of them when the choice falls outside the children).
    bool getLinkBehaviour(const ParameterSet& params, std::vector<LinkTypeFlag>& flags,
                          unsigned int children) const override;

    // The value the random mode uses for a copy: the (index + 1)-th draw of a generator seeded
    // with seed, 0.0 for a negative index.
    static double randomValue(unsigned int seed, int index);

private:
    // The child chosen for the given parameters, or -1 for none.
    static long long choose(const ParameterSet& params, unsigned int children);
};

}  // namespace sy
