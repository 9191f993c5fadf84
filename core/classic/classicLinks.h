#pragma once
// Link records as the classic models hand them out: links that carry on the context values of
// the model's own placement, and segments committed to the caller's list all at once, so that
// running out of memory half way leaves that list as it was.

#include <initializer_list>
#include <vector>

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

// Moves every produced segment to the end of segments; throws std::bad_alloc, with segments
// unchanged, before anything is moved.
void commitSegments(std::vector<LinkSegment>& segments, std::vector<LinkSegment>& produced);

}  // namespace sy
