#include "core/classic/classicWreath.h"

#include "core/classic/allocationGuard.h"
#include "core/classic/classicLinks.h"
#include "core/components/elementCount.h"
#include "core/foundation/parameterSet.h"

namespace sy {

bool ClassicWreath::init(ParameterSet& params, double unit) {
    if (!ClassicSimple::init(params, unit)) return false;
    return unlessOutOfMemory(false, [&] {
        params.setFloat(CLASSIC_WREATH_COUNT, 8.0);
        params.setFloat(CLASSIC_WREATH_RADIUS, 0.5 * unit);
        return true;
    });
}

std::string ClassicWreath::type() const { return "ClassicWreath"; }

bool ClassicWreath::makesMesh(const ParameterSet&) const { return false; }

bool ClassicWreath::getLinkBehaviour(const ParameterSet&, std::vector<LinkTypeFlag>& flags,
                                     unsigned int children) const {
    return appendChildFlags(flags, children, {LINK_NODES});
}

int ClassicWreath::evaluate(const ParameterSet& params, OGeomStream&, int mask, std::vector<LinkSegment>& segments,
                            double) {
    return unlessOutOfMemory(0, [&] {
        double count = params.getFloat(CLASSIC_WREATH_COUNT);
        const double radius = params.getFloat(CLASSIC_WREATH_RADIUS);
        std::vector<LinkSegment> produced;
        int result = 0;
        if ((mask & LINK_NODES) && count > 1e-8) {
            const int n = wholeElementCount(count, false, MAX_ARMS, "ClassicWreath arms");
            // The whole count sets the step: a fractional count leaves a wider gap before arm 0.
            const double step = (1.0 / count) * -(2.0 * mt::PI);
            std::vector<Link> links;
            links.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const mt::Matrix frame = mt::translation({0.0, radius, 0.0}) * mt::rotationZ(step * i);
                links.push_back(contextLink(params, frame, i * (1.0 / count), i, n));
            }
            appendSegment(produced, LINK_NODES, false, std::move(links));
            result = LINK_NODES;
        }
        if (mask & LINK_STANDARD) {
            appendSegment(produced, LINK_STANDARD, false, {standardLink()});
            result |= LINK_STANDARD;
        }
        commitSegments(segments, produced);
        return result;
    });
}

}  // namespace sy
