#pragma once
// The loading of one scene file into a builder (sy::SylLoader::load): the file read into a block
// tree, its top-level lines and container blocks handled, its key frames gathered by time, the
// roots of the first frame chosen and each translated with its subtree and linked at the top
// level.

#include <map>
#include <string>

#include "core/scene/chunk.h"
#include "core/scene/keyFrame.h"
#include "core/scene/sylLoader.h"

namespace sy {

// Handles one top-level block by its key: a Queue's frame count, the containers Queue, Unit,
// Entity and KeySequence, whose blocks are top-level blocks again, a KeyFrame, or a Model (the
// frame "Key 1" at time 0). False only when a nested call answers false.
bool processChunk(SylLoader& loader, unsigned depth, const std::string& key, const Chunk& chunk,
                  std::map<double, KeyFrame>& frames);

// The names of the frame's objects that no object lists as a child or rib, in byte-wise order.
std::vector<std::string> rootObjects(const std::map<std::string, StructData>& objects);

// Each root with its subtree, in the order given, the default material appended for each and the
// roots other than cameras hidden whole, linked at the top level; false at the first root not
// built, the roots before it staying linked.
bool translateRoots(const ParameterSet& settings, SylLoader& loader, const std::map<std::string, StructData>& objects,
                    const std::vector<std::string>& roots);

// The path's part after its last backslash, the whole path without one.
std::string extractFilename(const std::string& path);

}  // namespace sy
