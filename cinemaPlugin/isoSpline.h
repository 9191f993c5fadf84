#pragma once
// The wire-frame preview of a swept surface: cross-sections of a profile line at link frames
// along a path, and a few lines along the path through the profile's points.

#include <vector>

#include "core/components/link.h"
#include "host/geometry/lineObject.h"
#include "host/values/matrix.h"

// A new line object owned by the caller, built from the object-link segments of more than one
// link: per segment up to iso cross-sections (iso + 1 on an open path; a negative iso counts
// as 0) and, per profile segment, up to four lines along the path. m takes the profile's
// points into the frames' space. profile is lent. Null when profile is null or has no
// points, when the result would hold more than a host count can say, or when it cannot be
// allocated.
LineObject* GetIsoObject(const std::vector<sy::LinkSegment>& segments, LineObject* profile, int iso, const Matrix& m);
