#pragma once
// Host materials and texture tags made from the material records of a scene file.

#include <string>

#include "core/foundation/mathTypes.h"
#include "core/scene/sylLoader.h"
#include "host/nodes/material.h"
#include "host/nodes/textureTag.h"
#include "host/values/filename.h"

// Scene-loader settings the materials read.
enum : LONG {
    SYLIMPORT_MATERIAL_INTERPOLATION = 1000,  // bool, default false
    SYLIMPORT_MATERIAL_MIX = 1002,            // bool, default false
    SYLIMPORT_MATERIAL_ALPHA = 1003,          // bool, default true
};

// A new material for record, not in any document (the caller inserts it); its texture is
// looked for beside sceneFile. settings may be null (the defaults apply). Null when the host
// gives no material.
BaseMaterial* SylToC4d(const Filename& sceneFile, const BaseContainer* settings, const sy::SylMaterial& record);

// A new texture tag putting material on its object, or on the polygon selection of that name
// when it is not empty; not attached. Null when the host gives no tag.
TextureTag* makeTextureTag(BaseMaterial* material, const mt::Vector& offset, const mt::Vector& scale,
                           const std::string& selection);
