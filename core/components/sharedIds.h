#pragma once
// Parameter ids that several components read with the same meaning, and the text with which a
// component reports a parameter it needs but cannot get.

namespace sy {

enum SharedParameterId : long {
    // bool: true rounds a fractional count up and shrinks the last element or step by the
    // fraction; false rounds the count down.
    PARAM_ROUND_UP = 1105,
    // curve: growth factor over the position, applied to the value handed to placed children.
    PARAM_GROWTH = 1303,
    // bool: whether the growth curve applies.
    PARAM_USE_GROWTH = 1323,
    // double: the number of elements (phyllotaxis) or arms (hydra); may be fractional.
    PARAM_ELEMENT_COUNT = 1500,
    // curve: the scale of each placed element over its position.
    PARAM_ELEMENT_SCALE = 1503,
};

constexpr const char* MSG_PARAMETER_RETRIEVAL_FAILED = "Parameter Retrieval failed!";

}  // namespace sy
