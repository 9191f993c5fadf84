/*
 * Builds the links and child flags that the classic models share, and hands finished segments over
 * in one step. Models collect segments in a local list and call commitSegments last, so a failure
 * before that leaves the caller's list untouched.
 */
#include "core/classic/classicLinks.h"

#include <algorithm>
#include <iterator>

#include "core/classic/allocationGuard.h"
#include "core/foundation/parameterSet.h"

namespace sy {

Link contextLink(const ParameterSet& params, const mt::Matrix& frame, double position, int index, int count) {
    Link link = placedLink(frame, position, index, count);
    link.linkValue3 = params.getFloat(CONTEXT_LINK_VALUE3);
    link.linkValue = params.getFloat(CONTEXT_LINK_VALUE);
    link.linkValue2 = params.getFloat(CONTEXT_LINK_VALUE2);
    return link;
}

bool appendChildFlags(std::vector<LinkTypeFlag>& flags, unsigned int children,
                      std::initializer_list<LinkTypeFlag> leading) {
    // All the room is reserved up front, so the two inserts below need no new memory and cannot
    // leave flags half filled.
    if (!unlessOutOfMemory(false, [&] {
            flags.reserve(flags.size() + children);
            return true;
        }))
        return false;
    // Fewer children than leading flags cut the list short: {1, 8} gives 1 for one child, and 1,
    // 8, 16, 16 for four.
    const unsigned int named = std::min<unsigned int>(children, static_cast<unsigned int>(leading.size()));
    flags.insert(flags.end(), leading.begin(), leading.begin() + named);
    flags.insert(flags.end(), children - named, LINK_STANDARD);
    return true;
}

Link standardLink(const mt::Matrix& frame) {
    Link link;
    link.matrix = frame;
    return link;
}

bool appendTipSegment(const ParameterSet& params, const FrameList& frames, std::vector<LinkSegment>& segments) {
    // back() below needs at least one frame.
    if (frames.empty()) return false;
    appendSegment(segments, LINK_TIP, false, {contextLink(params, frames.back().second, frames.back().first, 0, 1)});
    return true;
}

void commitSegments(std::vector<LinkSegment>& segments, std::vector<LinkSegment>& produced) {
    // Only the reservation can throw; moving a segment does not.
    segments.reserve(segments.size() + produced.size());
    segments.insert(segments.end(), std::make_move_iterator(produced.begin()), std::make_move_iterator(produced.end()));
    // The elements are only moved-from shells now; clearing them keeps a second commit from
    // appending them.
    produced.clear();
}

}  // namespace sy
