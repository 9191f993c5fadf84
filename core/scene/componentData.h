#pragma once
// sy::ComponentData: the component block of an object in a scene file, keyed by the model's type
// ("Tree", "Horn", "Leaf", "Hydra", ...): every parameter of every classic model in one flat
// record, each at the default a file without the key means. Defaults marked single-precision
// are float constants widened to double, as the files' writer held them.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/mathTypes.h"
#include "core/scene/chunk.h"
#include "core/scene/rangeData.h"

namespace sy {

struct ComponentData {
    std::string type = "Simple";
    std::array<double, 3> segments = {20.0, 1.0, 100.0};  // within +-SCENE_COUNT_LIMIT
    bool top = true;
    RangeData scaleRange{1.0, 1.0, "id", 0.0, 5.0};
    RangeData shape{0.0, static_cast<double>(1.57f), "cos", static_cast<double>(-3.14159f), static_cast<double>(3.14159f)};
    RangeData dense{0.0, 0.0, "cos", static_cast<double>(-3.14159f), static_cast<double>(3.14159f)};
    RangeData steps{1.0, 1.0, "id", 1.0, 200.0};
    RangeData flap{0.0, 0.0, "id", -7.0, 7.0};
    RangeData screw{0.0, 0.0, "id", -50.0, 50.0};
    RangeData rotX{0.0, 0.0, "id", -1.0, 1.0};
    RangeData rotY{0.0, 0.0, "id", -1.0, 1.0};
    RangeData rotZ{0.0, 0.0, "id", -1.0, 1.0};
    RangeData trX{0.0, 0.0, "id", -20.0, 20.0};
    RangeData trY{0.0, 0.0, "id", -20.0, 20.0};
    RangeData trZ{0.0, 0.0, "cos", static_cast<double>(-3.14159f), static_cast<double>(3.14159f)};
    std::array<mt::Vector, 3> scale = {{{1, 1, 1}, {0, 0, 0}, {10, 10, 10}}};  // value, minimum, maximum
    bool smooth = false;
    int characteristic = 5;
    bool spline = false;
    std::vector<mt::Point> knots;
    std::vector<mt::Point> shapeKnots = {{0.0, 0.9, 0.0}, {0.5, 0.6, 0.0}, {1.0, 0.0, 0.0}};
    bool applyShape = false;
    double moveScale = 20.0;
    std::array<double, 3> length = {1.0, static_cast<double>(0.001f), 20.0};
    std::set<std::string> ribs;
    int pairs = 0;
    std::array<double, 3> branchNum = {10.0, 1.0, 100.0};  // within +-SCENE_COUNT_LIMIT
    std::array<double, 3> kruschtlKnots = {2.0, 0.0, 10.0};
    std::array<double, 3> iniScale = {1.0, 0.0, 1.0};
    std::uint16_t version = 6;
    std::vector<mt::Point> branchiness;
    std::vector<mt::Point> scaleProfile = {{0.0, 0.5, 0.0}, {0.5, 0.5, 0.0}, {1.0, 0.0, 0.0}};
    std::vector<mt::Point> geomScale;
    std::vector<mt::Point> deviate = {{0.0, 0.0, 0.0}, {0.5, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    std::vector<mt::Point> screwProfile;
    std::vector<mt::Point> angleProfile = {{0.0, 0.4, 0.0}, {0.5, 0.4, 0.0}, {1.0, 0.6, 0.0}};
    std::vector<mt::Point> phototropism;
    std::vector<mt::Point> gravitropism;
    std::vector<mt::Point> kruschtl;
    std::vector<mt::Point> denseProfile = {{0.0, 0.0, 0.0}, {0.5, 0.5, 0.0}, {1.0, 0.2, 0.0}};
    std::array<double, 3> number = {10.0, 1.0, 500.0};  // within +-SCENE_COUNT_LIMIT
    std::array<double, 3> radius = {0.5, 0.0, 10.0};
    std::array<double, 3> influence = {1.0, 0.0, 1.0};
    RangeData fan{0.0, static_cast<double>(3.14159f), "id", 0.0, static_cast<double>(3.14159f)};
    RangeData trans{0.0, 0.0, "id", -10.0, 10.0};
    RangeData angle{1.0, 1.0, "phi", -10.0, 10.0};
    RangeData twist{0.0, 0.0, "id", static_cast<double>(-3.14159f), static_cast<double>(3.14159f)};
    RangeData spin{0.0, 0.0, "id", static_cast<double>(-3.14159f), static_cast<double>(3.14159f)};
    // Set only by their lines in a file: zero and false otherwise.
    std::array<double, 3> translation = {0.0, 0.0, 0.0};
    std::uint16_t basis = 0;
    bool deformPoints = false;
    bool separator = false;
    std::vector<mt::Point> patchPoints;
    std::uint16_t method = 1;
    std::uint16_t operation = 1;
};

// Reads a component block into the record, whose type the caller has set to the block's key
// (four keys read by the type): its lines, then its blocks, over what the record holds.
void readComponentBlock(unsigned depth, const Chunk& chunk, ComponentData& component);

}  // namespace sy
