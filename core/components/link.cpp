/*
 * Helpers that fill links and segments for components, and the test that lets a driver skip a
 * collapsed frame.
 */
#include "core/components/link.h"

#include <cmath>
#include <utility>

namespace sy {

Link placedLink(const mt::Matrix& frame, double position, int index, int count) {
    Link link;
    link.matrix = frame;
    link.valid = true;
    link.position = position;
    link.linkIndex = index;
    link.linkCount = count;
    return link;
}

void appendSegment(std::vector<LinkSegment>& segments, LinkTypeFlag type, bool closed, std::vector<Link> links) {
    LinkSegment segment;
    segment.type = type;
    segment.closed = closed;
    segment.links = std::move(links);
    segments.push_back(std::move(segment));
}

bool isDegenerateFrame(const mt::Matrix& frame) {
    // These are the 3x3 part only; the translation is left out, so a frame scaled to zero counts
    // as degenerate wherever it stands.
    static const int axes[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int k : axes)
        if (std::fabs(frame.m[k]) > LINK_DEGENERATE_EPSILON) return false;
    return true;
}

}  // namespace sy
