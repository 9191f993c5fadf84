// Reads arbitrary bytes as a scene file, into the block tree and from there into key frames of
// struct records, as the importer walks a file's top level. Besides crashes, leaks and undefined
// behaviour it checks what the reader promises: blocks no deeper than the cap, lines no longer
// than the limit and without NUL, counts within their bounds, every real finite, and numbers
// read as the C library reads them in its own locale wherever that gives a finite value.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "core/scene/chunk.h"
#include "core/scene/keyFrame.h"
#include "core/scene/sceneNumber.h"
#include "core/scene/sceneValues.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

void checkTree(const sy::Chunk& chunk) {
    require(chunk.depth <= sy::CHUNK_DEPTH_LIMIT);
    for (std::string_view line : chunk.lines) {
        require(line.size() <= sy::CHUNK_LINE_LIMIT);
        require(line.find('\0') == std::string_view::npos);
    }
    for (const auto& child : chunk.children) {
        require(child.second->depth == chunk.depth + 1);
        checkTree(*child.second);
    }
}

// The C library's reading of the same text, where it is defined and finite.
void checkNumbers(const std::string& line) {
    const double expected = std::strtod(line.c_str(), nullptr);
    if (std::isfinite(expected) && (expected == 0.0 || std::fabs(expected) >= DBL_MIN))
        require(sy::readReal(line) == expected);
    require(std::isfinite(sy::readReal(line)));
    const long wide = std::strtol(line.c_str(), nullptr, 10);
    const long held = wide > INT_MAX ? INT_MAX : (wide < INT_MIN ? INT_MIN : wide);
    require(sy::readInt(line) == held);
}

void checkPoints(const std::vector<mt::Point>& points) {
    require(points.size() <= static_cast<std::size_t>(sy::SCENE_PROFILE_POINT_LIMIT));
    for (const mt::Point& p : points) require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

void checkCounts(const std::array<double, 3>& triple, double limit) {
    for (double v : triple) require(std::isfinite(v) && std::fabs(v) <= limit);
}

void checkRecord(const sy::StructData& s) {
    const sy::ComponentData& c = s.component;
    for (const auto* profile : {&c.knots, &c.shapeKnots, &c.branchiness, &c.scaleProfile, &c.geomScale, &c.deviate,
                                &c.screwProfile, &c.angleProfile, &c.phototropism, &c.gravitropism, &c.kruschtl,
                                &c.denseProfile, &c.patchPoints, &s.primitive.profile})
        checkPoints(*profile);
    checkCounts(c.segments, sy::SCENE_COUNT_LIMIT);
    checkCounts(c.number, sy::SCENE_COUNT_LIMIT);
    checkCounts(c.branchNum, sy::SCENE_COUNT_LIMIT);
    require(std::fabs(s.primitive.resolution) <= sy::SCENE_SEGMENT_LIMIT);
    require(std::fabs(s.primitive.points) <= sy::SCENE_SEGMENT_LIMIT);
    require(std::isfinite(s.existence.min) && std::isfinite(s.existence.max) && std::isfinite(s.existence.upper));
    for (const mt::Vector& v : s.rotation) require(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// The importer's walk of the top level: containers hold top-level blocks again; the chunk
// depth cap bounds the recursion.
void walk(const sy::Chunk& chunk, std::map<double, sy::KeyFrame>& frames) {
    for (const auto& child : chunk.children) {
        const std::string& key = child.first;
        const sy::Chunk& block = *child.second;
        if (key == "Queue" || key == "Unit" || key == "Entity" || key == "KeySequence") {
            walk(block, frames);
        } else if (key == "KeyFrame") {
            sy::KeyFrame frame(block.depth + 1, block);
            const double time = frame.time;
            frames.insert_or_assign(time, std::move(frame));
        } else if (key == "Model") {
            sy::KeyFrame frame;
            frame.addModel(block.depth, block);
            frames.insert_or_assign(0.0, std::move(frame));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    sy::Chunk root;
    require(root.parse(in));
    checkTree(root);
    for (std::string_view line : root.lines) checkNumbers(std::string(line));
    std::map<double, sy::KeyFrame> frames;
    walk(root, frames);
    for (const auto& frame : frames) {
        require(std::isfinite(frame.first));
        for (const auto& object : frame.second.structs) checkRecord(object.second);
    }
    return 0;
}
