#pragma once
// A classic frame list: (path parameter, frame) pairs in path order, as the trunk and path
// builders make them, the tropisms bend them and the sweep reads them. Rows 0 to 2 of a frame
// are its axes (z the growth direction), row 3 its origin, in the model's own space.

#include <utility>
#include <vector>

#include "core/foundation/baseMatrix.h"

namespace sy {

using FrameList = std::vector<std::pair<double, mt::Matrix>>;

}  // namespace sy
