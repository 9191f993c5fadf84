#pragma once
// sy::RangeData: a parameter curve of the earlier generation of models as a scene file writes it
// on one line, "min, max, "function", lower, upper": the values at the curve's start and end, the
// function that shapes it between them, and its value range. Held as read until the import turns
// it into a curve parameter.

#include <string>
#include <string_view>

namespace sy {

struct RangeData {
    RangeData() = default;
    // In the order of a range line, which differs from the order of the fields.
    RangeData(double min, double max, const std::string& function, double lower, double upper)
        : min(min), max(max), lower(lower), upper(upper), function(function) {}

    // Reads the five comma-separated fields of a range line over this record, each stored as it
    // is read: up to the first empty field, whose absence answers false; true when all five
    // were there. A function field without two double quotes is the empty function.
    bool getFromString(std::string_view text);

    double min = 0.0;
    double max = 0.0;
    double lower = 0.0;
    double upper = 1.0;
    std::string function = "id";
};

}  // namespace sy
