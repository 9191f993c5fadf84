#include "core/scene/material.h"

namespace sy {

Material::~Material() = default;

}  // namespace sy
