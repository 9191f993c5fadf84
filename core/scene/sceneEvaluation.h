#pragma once
// The evaluation of a scene graph into one geometry stream: sy::EHierarchyHelp, the context handed
// down the tree (one copy per placed instance), and sy::AddToStream, which writes an in-memory mesh
// as one indexed quad mesh. sy::Node::evaluate does the walk.

#include <cstdint>
#include <map>
#include <string>

#include "core/foundation/baseMatrix.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/progress.h"

namespace sy {

class MeshData;
class Node;
class OGeomStream;

// The deepest level a node may sit at in one evaluation (the root is level 0). Each level is a
// nested call holding a copy of its node's parameters; far beyond any plant, the limit keeps a
// scene nested without end from exhausting the stack of the host's thread.
constexpr unsigned int SCENE_MAX_DEPTH = 256;

// The most node appearances (every call of Node::evaluate, a shared node once per placement) and
// points (every point a component writes, a deformer's collected mesh again when it passes it on)
// one evaluation may produce: sharing and nested links multiply a small file into exponentially
// many. A plant of 10 million points, a few million instances, stays far below both; at the
// bounds a pass costs about 10 s of placement alone, or about 11 GB of mesh (some 110 bytes
// per point written into MeshData).
constexpr std::uint64_t SCENE_MAX_INSTANCES = 20'000'000;
constexpr std::uint64_t SCENE_MAX_POINTS = 100'000'000;

// What one evaluation has produced so far, against its bounds (lower in tests).
struct SceneWork {
    std::uint64_t maxInstances = SCENE_MAX_INSTANCES;
    std::uint64_t maxPoints = SCENE_MAX_POINTS;
    std::uint64_t instances = 0;
    std::uint64_t points = 0;
};

class EHierarchyHelp {
public:
    // The start of an evaluation: the identity, no material, visible, a new name map owned by
    // this context, the process-wide progress sink.
    EHierarchyHelp();
    // A copy shares the name map and never owns it.
    EHierarchyHelp(const EHierarchyHelp& other);
    EHierarchyHelp& operator=(const EHierarchyHelp&) = delete;
    // Deletes the name map when this context made it.
    virtual ~EHierarchyHelp();

    mt::Matrix worldToObject;
    int materialId = -1;
    int parentMaterialId = -1;  // the placing node's own index; nothing reads it
    bool hidden = false;
    // Node name to the index under which it was declared to the output stream, shared by the
    // whole evaluation.
    std::map<std::string, int>* nameIds = nullptr;
    bool ownsNameIds = false;
    // The values of the link the node was placed at (6000 to 6004), 1.0, index 0 of 1 at the
    // start.
    LinkContext link;
    unsigned int depth = 0;
    const Progress* progress = &sy::progress;
    double progressStart = 0.0;
    double progressRange = 1.0;
    // Lent: the nearest enclosing pruning node.
    const Node* pruneNode = nullptr;
    // The evaluation's counts, shared by every copy: this context's own unless it is a copy.
    SceneWork ownWork;
    SceneWork* work = &ownWork;
};

// Keyword 10: the polygon count, the four point indices of every polygon, the points, and u and v
// of every texture corner; material ids and selections are not written.
void AddToStream(OGeomStream& out, const MeshData& mesh);

}  // namespace sy
