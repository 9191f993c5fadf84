#include "core/scene/rangeData.h"

#include "core/scene/chunk.h"
#include "core/scene/sceneNumber.h"
#include "core/scene/sceneValues.h"

namespace sy {

bool RangeData::getFromString(std::string_view text) {
    // Split at every comma, quotes or not: a function text cannot hold one.
    for (int index = 0; index < 5; ++index) {
        const std::string_view field = nextField(text, ',');
        if (field.empty()) return false;
        switch (index) {
        case 0: min = readReal(field); break;
        case 1: max = readReal(field); break;
        case 2: function = std::string(quotedText(field)); break;
        case 3: lower = readReal(field); break;
        default: upper = readReal(field); break;
        }
    }
    return true;
}

}  // namespace sy
