#include "core/scene/structData.h"

#include "core/scene/recordRules.h"

namespace sy {

namespace {

using S = StructData;
using namespace field;

const LineRule<S> lineRules[] = {
    {"Name", text<S, &S::name>},
    {"Photo_Dir", asWritten<S, &S::photoDir>},
    {"Photo_Mode", asWritten<S, &S::photoMode>},
    {"Photo", triple<S, &S::photo>},
    {"Existence", range<S, &S::existence>},
    {"Hide", present<S, &S::hide>},
    {"Reference", present<S, &S::reference>},
};

const BlockRule<S> blockRules[] = {
    {"Children", [](S& r, const Chunk& block, unsigned) { readNameList(block, r.children); }},
    // A second Primitive block reads over the first.
    {"Primitive", [](S& r, const Chunk& block, unsigned depth) { r.primitive.getFromChunk(depth, block); }},
    {"Transform",
     [](S& r, const Chunk& block, unsigned depth) {
         processTransformationChunk(depth, block, r.scale.data(), r.rotation.data(), r.translation.data());
     }},
    {"Switch", [](S& r, const Chunk& block, unsigned) { r.switchMasks = readSwitchMasks(block); }},
};

// The keys of the component blocks, which are also the component types.
constexpr std::string_view componentTypes[] = {"Camera", "Horn",  "Hydra", "HyperPatch", "Leaf",
                                               "PhiBall", "Prune", "Revo",  "Tree",       "Wreath"};

bool isComponentType(std::string_view key) {
    for (std::string_view type : componentTypes)
        if (key == type) return true;
    return false;
}

}  // namespace

StructData::StructData(unsigned, const Chunk& chunk) {
    readLines(chunk, *this, lineRules);
    readBlocks(chunk, *this, blockRules);
    // Component blocks after all others, wherever they stand, each into the one record.
    for (const auto& child : chunk.children) {
        if (!isComponentType(child.first)) continue;
        component.type = child.first;
        readComponentBlock(child.second->depth, *child.second, component);
    }
}

}  // namespace sy
