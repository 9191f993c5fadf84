#include "core/components/variation.h"

#include <cstdint>

#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/random.h"

namespace sy {

namespace {

// The random mode asks for the (index + 1)-th value of a freshly seeded generator. Copies of a
// segment come in index order, so redrawing from the seed each time would cost quadratic time
// over the segment; instead each thread keeps the generator of its last answer and draws on from
// it when the seed is the same and the index has not gone back. The values are those of a fresh
// generator, so the choice still depends on nothing but the seed and the index.
struct RandomCursor {
    bool valid = false;
    std::uint32_t seed = 0;
    long long drawn = 0;  // values drawn from generator so far
    double last = 0.0;    // the last of them
    mt::Random generator;
};

thread_local RandomCursor cursor;

}  // namespace

bool Variation::init(ParameterSet& ps, double unit) {
    if (!Simple::init(ps, unit)) return false;
    ps.setInt(VARIATION_RESERVED_INT, 0);
    ps.setFloat(VARIATION_RESERVED_A, 0.0);
    ps.setFloat(VARIATION_RESERVED_B, 100.0);
    ps.setInt(VARIATION_MODE, VARIATION_RANDOM);
    ps.setInt(VARIATION_SEED, 4357);
    ps.setInt(VARIATION_MATCH_INDEX, 0);
    return true;
}

std::string Variation::type() const { return "Variation"; }

double Variation::randomValue(unsigned int seed, int index) {
    if (index < 0) return 0.0;
    const long long wanted = static_cast<long long>(index) + 1;
    RandomCursor& c = cursor;
    if (!c.valid || c.seed != seed || c.drawn > wanted) {
        c.generator = mt::Random();
        c.generator.seed(seed);
        c.seed = seed;
        c.drawn = 0;
        c.last = 0.0;
        c.valid = true;
    }
    while (c.drawn < wanted) {
        c.last = c.generator.get();
        ++c.drawn;
    }
    return c.last;
}

long long Variation::choose(const ParameterSet& ps, unsigned int n) {
    ps.getInt(VARIATION_RESERVED_INT);
    ps.getFloat(VARIATION_RESERVED_A);
    ps.getFloat(VARIATION_RESERVED_B);
    if (ps.getObject(VARIATION_DISTANCE_REFERENCE)) msg.debug(MSG_VARIATION_DISTANCE_REFERENCE);

    const int mode = ps.getInt(VARIATION_MODE);
    switch (mode) {
    case VARIATION_PROPORTIONAL: {
        const int index = ps.getInt(CONTEXT_LINK_INDEX);
        const int count = ps.getInt(CONTEXT_LINK_COUNT);
        // A data tag can carry a count of 0: then there is no proportion to take.
        if (count <= 0) return -1;
        const double k = static_cast<double>(index) / static_cast<double>(count) * n;
        // Truncated toward zero, so a value just below 0 still chooses child 0.
        if (!(k > -1.0 && k < static_cast<double>(n))) return -1;
        return static_cast<long long>(k);
    }
    case VARIATION_RANDOM: {
        const std::uint32_t seed = static_cast<std::uint32_t>(ps.getInt(VARIATION_SEED));
        const double r = randomValue(seed, ps.getInt(CONTEXT_LINK_INDEX));
        // r lies in [0, 1], so k lies in [0, n]; n itself (r = 1) chooses none.
        return static_cast<long long>(r / (1.0 / n));
    }
    case VARIATION_MATCHING:
        return n > 1 && ps.getInt(CONTEXT_LINK_INDEX) == ps.getInt(VARIATION_MATCH_INDEX) ? 1 : 0;
    default:
        return static_cast<std::uint32_t>(ps.getInt(CONTEXT_LINK_INDEX)) % n;
    }
}

bool Variation::getLinkBehaviour(const ParameterSet& ps, std::vector<LinkTypeFlag>& flags,
                                 unsigned int children) const {
    if (children == 0) return true;
    const long long chosen = choose(ps, children);
    for (unsigned int j = 0; j < children; ++j) flags.push_back(j == chosen ? LINK_STANDARD : LINK_NONE);
    return true;
}

}  // namespace sy
