#pragma once
// sy::PrimitiveData: the Primitive block of an object in a scene file: the primitive's type and
// counts, its own transform with limits, its surface colours, texture and attractor settings and
// an optional profile. Every field starts at the default a file without the key means; some are
// single-precision constants widened to double, as the files' writer held them.

#include <array>
#include <string>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/scene/chunk.h"
#include "core/scene/rangeData.h"
#include "core/scene/sceneValues.h"

namespace sy {

struct PrimitiveData {
    // Reads a Primitive block over the record: what the block names is replaced, the rest kept.
    // Always true.
    bool getFromChunk(unsigned depth, const Chunk& chunk);

    std::string type = "Undefined";  // no primitive
    double points = 3.0;             // within +-SCENE_SEGMENT_LIMIT
    bool separator = false;
    bool deformable = true;
    std::array<double, 3> torusMinor = {static_cast<double>(0.2f), 0.0, 1.0};
    double resolution = 1.0;  // within +-SCENE_SEGMENT_LIMIT
    RangeData displace{0.0, 0.0, "rnd", -0.5, 0.5};
    std::string color;
    std::string texture;
    std::string textureFile = "Default";
    int textureHandler = 2;
    std::array<double, 3> textureScaleS = {1.0, static_cast<double>(0.01f), 10.0};
    std::array<double, 3> textureScaleT = {1.0, static_cast<double>(0.01f), 10.0};
    std::array<double, 3> textureShiftS = {0.0, -10.0, 10.0};
    std::array<double, 3> textureShiftT = {0.0, -10.0, 10.0};
    std::array<double, 3> textureSpeed = {1.0, 0.0, 1.0};
    std::array<double, 3> alpha = {1.0, 0.0, 1.0};
    double attractorCenter = static_cast<double>(0.1f);
    std::array<double, 3> attractorStrength = {1.0, -5.0, 5.0};
    int attractorMode = -1;
    std::array<mt::Vector, 3> scale = defaultScale();
    std::array<mt::Vector, 3> rotation = defaultRotation();  // radians
    std::array<mt::Point, 3> translation = defaultTranslation();
    bool useGfxColor = false;
    mt::Color ambient = {0.1f, 0.1f, 0.1f};
    mt::Color diffuse = {0.5f, 0.5f, 0.5f};
    mt::Color specular = {0.0f, 0.0f, 0.0f};
    mt::Color emission = {0.0f, 0.0f, 0.0f};
    double gfxAlpha = 1.0;
    bool flat = false;
    std::vector<mt::Point> profile;
    bool applyProfil3D = false;
    bool applyProfil = false;
};

}  // namespace sy
