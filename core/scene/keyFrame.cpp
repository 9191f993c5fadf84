/*
 * Two rule tables drive the reading: one maps lines to fields, the other hands each Model block to
 * addModel, which collects the structs by name.
 */
#include "core/scene/keyFrame.h"

#include <utility>

#include "core/scene/recordRules.h"

namespace sy {

namespace {

using K = KeyFrame;
using namespace field;

const LineRule<K> lineRules[] = {
    {"Name", text<K, &K::name>},
    {"Time", real<K, &K::time>},
};

// Several Model blocks add to the same frame.
const BlockRule<K> blockRules[] = {
    {"Model", [](K& frame, const Chunk& model, unsigned depth) { frame.addModel(depth, model); }},
};

}  // namespace

KeyFrame::KeyFrame(unsigned, const Chunk& chunk) {
    readLines(chunk, *this, lineRules);
    readBlocks(chunk, *this, blockRules);
}

void KeyFrame::addModel(unsigned, const Chunk& model) {
    for (const auto& child : model.children) {
        if (child.first != "Struct") continue;
        StructData object(child.second->depth, *child.second);
        std::string name = object.name;
        // The key is copied out beforehand because object itself is moved away in the same call.
        structs.insert_or_assign(std::move(name), std::move(object));
    }
}

}  // namespace sy
