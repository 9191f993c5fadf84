#pragma once
// An object and its subtree replayed depth-first as builder calls: its material settled, the object
// created, children and ribs built, and every result linked below it, through link groups where
// its kind asks for them and through switch groups where a child carries switch masks. Objects are
// found by name among the key frame's objects. A child that is the object itself or one of its
// ancestors is skipped with a warning, so no builder is asked to close a loop, and the hierarchy
// is cut below SCENE_HIERARCHY_DEPTH_LIMIT levels.

#include <bitset>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/foundation/parameterSet.h"
#include "core/scene/chunk.h"
#include "core/scene/structData.h"
#include "core/scene/sylLoader.h"

namespace sy {

// The deepest an object may sit below its root (the root is level 0), as deep as the reader lets
// blocks nest.
constexpr unsigned SCENE_HIERARCHY_DEPTH_LIMIT = CHUNK_DEPTH_LIMIT;

// The most switch groups one link nests an object in.
constexpr std::size_t SCENE_SWITCH_GROUP_LIMIT = SCENE_HIERARCHY_DEPTH_LIMIT;

// The object's created name; empty when it was not made, the translation was cancelled, or a rib
// sits below a kind that has none.
std::string createAndRecurse(const ParameterSet& settings, SylLoader& loader, const StructData& object,
                             HierarchyHelp context, const std::map<std::string, StructData>& objects);

// Links name below parent through one nested switch group per cleared mask bit numbered above
// start (bit j of mask k is 16k + j), the object in the deepest; directly without such a bit.
// Bits beyond the first SCENE_SWITCH_GROUP_LIMIT are left out with a warning.
// False when a group or its empty alternative could not be made.
bool insertWithSwitchRec(SylLoader& loader, const std::string& name, const std::string& parent,
                         const std::vector<std::bitset<16>>& masks, int start);

}  // namespace sy
