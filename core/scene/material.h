#pragma once
// sy::Material: one material of an imported scene: its name and the texture's offset and scale.
// The scene graph owns its materials.

#include <string>

#include "core/foundation/mathTypes.h"

namespace sy {

class Material {
public:
    virtual ~Material();

    std::string name;
    mt::Vector offset;  // texture offset
    mt::Vector scale;   // texture scale
};

}  // namespace sy
