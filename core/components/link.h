#pragma once
// sy::Link: one placement frame for a child, with the values handed to the child placed there;
// sy::LinkSegment: all links of one type that a component produced.

#include <vector>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/mathTypes.h"
#include "core/foundation/parameterSet.h"

namespace sy {

// How a component uses a child; single bits, OR-ed into a mask.
enum LinkTypeFlag : int {
    LINK_NONE = 0,
    LINK_OBJECT = 1,    // handed over as context node 1006 (a profile)
    LINK_PATH = 2,      // handed over as context node 1007 (a path), never placed
    LINK_NODES = 4,     // placed at the distributed frames
    LINK_TIP = 8,       // placed at the end frame
    LINK_STANDARD = 16  // placed at the component's own origin
};

// The link's context (linkValue, linkIndex, linkCount, linkValue2, linkValue3) is what the child
// placed there receives.
struct Link : LinkContext {
    mt::Matrix matrix;
    // When true the placed child receives the link's context.
    bool valid = false;
    double position = 0.0;
    std::vector<mt::Point> points;
};

struct LinkSegment {
    LinkTypeFlag type = LINK_NONE;
    // The links run round a closed path, so a sweep along them joins its last ring to its first.
    bool closed = false;
    std::vector<Link> links;
};

// A link that hands its context to the child placed there: its frame, its position along the
// component and its index among count.
Link placedLink(const mt::Matrix& frame, double position, int index, int count);
// Appends a segment of links of one type.
void appendSegment(std::vector<LinkSegment>& segments, LinkTypeFlag type, bool closed, std::vector<Link> links);

// Drivers place nothing at a frame whose 3x3 part has no element above this in magnitude.
constexpr double LINK_DEGENERATE_EPSILON = 1e-6;
bool isDegenerateFrame(const mt::Matrix& frame);

// The flag of child i, LINK_NONE when the component appended fewer flags than children.
inline LinkTypeFlag flagOfChild(const std::vector<LinkTypeFlag>& flags, std::size_t child) {
    return child < flags.size() ? flags[child] : LINK_NONE;
}

}  // namespace sy
