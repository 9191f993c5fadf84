#pragma once
// sy::KeyFrame: one key frame of a scene file, its name, its time and its objects by name
// (ordered byte-wise), read from a KeyFrame block whose Model blocks hold the Struct blocks.

#include <map>
#include <string>

#include "core/scene/chunk.h"
#include "core/scene/structData.h"

namespace sy {

struct KeyFrame {
    KeyFrame() = default;
    // Reads the lines "Name" (quoted) and "Time", then every Struct block of every Model block;
    // an object replaces an earlier one of the same name.
    KeyFrame(unsigned depth, const Chunk& chunk);

    // Adds the Struct blocks of a Model block to the frame's objects, each replacing an earlier
    // object of the same name; other blocks of the Model are ignored.
    void addModel(unsigned depth, const Chunk& model);

    std::string name = "Key 1";
    double time = 0.0;
    std::map<std::string, StructData> structs;
};

}  // namespace sy
