#pragma once
// sy::StructData: one object of a scene file, its Struct block: name, visibility, photo settings,
// existence range, switch masks, the names of its children, its transform with limits, its
// primitive and its component. Filled once by its reading constructor, then only read.

#include <array>
#include <bitset>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/scene/chunk.h"
#include "core/scene/componentData.h"
#include "core/scene/primitiveData.h"
#include "core/scene/rangeData.h"
#include "core/scene/sceneValues.h"

namespace sy {

struct StructData {
    StructData() = default;
    // Reads a Struct block: its lines, then the blocks Children, Primitive, Transform and Switch,
    // then its component block (the last of the ten type keys sets the type), wherever that
    // stands. Never fails, prints nothing.
    StructData(unsigned depth, const Chunk& chunk);

    std::string name;
    bool reference = false;
    bool hide = false;
    std::string photoDir = "Y";  // an axis letter, as written
    std::string photoMode = "Vector";
    std::array<double, 3> photo = {0.0, -1.0, 1.0};
    RangeData existence{0.0, 0.0, "id", 0.0, 1.0};
    std::vector<std::bitset<16>> switchMasks;
    std::set<std::string> children;
    std::array<mt::Vector, 3> scale = defaultScale();  // value, minimum, maximum
    std::array<mt::Vector, 3> rotation = defaultRotation();  // radians
    std::array<mt::Point, 3> translation = defaultTranslation();
    PrimitiveData primitive;
    ComponentData component;
};

}  // namespace sy
