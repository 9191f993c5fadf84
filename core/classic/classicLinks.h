#pragma once
// Link records as the classic models hand them out: links that carry on the context values of
// the model's own placement, and segments committed to the caller's list all at once, so that
// running out of memory half way leaves that list as it was.

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/classic/allocationGuard.h"
#include "core/classic/frameList.h"
#include "core/components/elementCount.h"
#include "core/components/link.h"
#include "core/foundation/baseMatrix.h"

namespace sy {

class ParameterSet;

// A valid link at frame with the values 6000, 6003 and 6004 of params (1.0 where a set lacks
// them), which the child placed there receives in turn.
Link contextLink(const ParameterSet& params, const mt::Matrix& frame, double position, int index, int count);

// The classic models' flags per child: the leading flags for the first children in order, 16 for
// every child after them. Appends exactly `children` flags after what flags holds; answers true,
// or false with flags unchanged when memory runs out.
bool appendChildFlags(std::vector<LinkTypeFlag>& flags, unsigned int children,
                      std::initializer_list<LinkTypeFlag> leading);

// The link of a standard segment: frame, not valid, the three values 1.0.
Link standardLink(const mt::Matrix& frame = mt::Matrix());

// The tip segment (type 8): one context link at the last frame, at its parameter. An empty list
// has no last frame and gets no segment; answers whether one was appended.
bool appendTipSegment(const ParameterSet& params, const FrameList& frames, std::vector<LinkSegment>& segments);

// Moves every produced segment to the end of segments; throws std::bad_alloc, with segments
// unchanged, before anything is moved.
void commitSegments(std::vector<LinkSegment>& segments, std::vector<LinkSegment>& produced);

// The evaluation of the models that only fan out their first child (hydra, wreath): with bit 4
// in mask and count above 1e-8 one segment of n = floor(count) valid links, arm i at
// frameOf(i, n, count) and position i / count, carrying on the context values (an empty segment
// for a count below 1); with bit 16 the identity standard link. A count past cap is taken as cap,
// and frameOf sees it so. Answers the types appended; 0 with segments unchanged when memory runs
// out.
template <class FrameOf>
int appendArmLinks(const ParameterSet& params, int mask, double count, int cap, const char* what, FrameOf frameOf,
                   std::vector<LinkSegment>& segments) {
    return unlessOutOfMemory(0, [&] {
        std::vector<LinkSegment> produced;
        int result = 0;
        if ((mask & LINK_NODES) && count > 1e-8) {
            const int n = wholeElementCount(count, false, cap, what);
            std::vector<Link> links;
            links.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                links.push_back(contextLink(params, frameOf(i, n, count), i * (1.0 / count), i, n));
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
