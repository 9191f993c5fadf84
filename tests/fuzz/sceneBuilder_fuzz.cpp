// Reads arbitrary bytes as a scene file through the scene builder into a scene graph, prints the
// tree and evaluates it into one mesh, as the mesh import does. Besides crashes, leaks and
// undefined behaviour it checks that the graph stays a tree (every node reached is below the
// root, none is its own ancestor) and that every polygon of the mesh indexes its points.
//
// A small file can still describe an enormous mesh (a hydra of a hundred thousand arms placing
// another), which is legitimate work rather than a fault: to keep each run bounded, the target
// evaluates only scenes whose tree, shared nodes counted at every appearance, stays small, and
// first lowers every count parameter of the nodes to a few.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/foundation/meshData.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/sceneEvaluation.h"
#include "core/scene/sylSceneLoader.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr unsigned long long APPEARANCE_LIMIT = 2000;
constexpr int COUNT_LIMIT = 6;

// Appearances of the subtree with sharing expanded, saturated at the limit; the path guards
// against a node below itself, which the graph must never hold.
unsigned long long appearances(const sy::Node& node, std::vector<const sy::Node*>& path) {
    for (const sy::Node* above : path) require(above != &node);
    path.push_back(&node);
    unsigned long long total = 1;
    for (const sy::Node* child : node.getChildren()) {
        total += appearances(*child, path);
        if (total > APPEARANCE_LIMIT) break;
    }
    path.pop_back();
    return total;
}

void lowerCounts(sy::Node& node, std::set<const sy::Node*>& seen) {
    if (!seen.insert(&node).second) return;
    sy::ParameterSetData& p = node.params;
    for (long id : {10000L, 10001L, 10003L}) {
        bool found = false;
        const int v = p.getInt(id, &found);
        if (found && v > COUNT_LIMIT) p.setInt(id, COUNT_LIMIT);
    }
    for (long id : {20200L, 20204L, 20207L, 20300L, 20400L, 20600L, 20700L}) {
        bool found = false;
        const double v = p.getFloat(id, &found);
        if (found && !(v <= COUNT_LIMIT)) p.setFloat(id, COUNT_LIMIT);
    }
    for (sy::Node* child : node.getChildren()) lowerCounts(*child, seen);
}

const std::string& scratchFile() {
    static const std::string path = "/tmp/sceneBuilder_fuzz_" + std::to_string(getpid()) + ".syl";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(scratchFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sy::SceneGraph graph;
    sy::ParameterSetData settings;
    settings.setFloat(2011, 1.0);
    {
        sy::SylSceneLoader builder(graph);
        builder.sceneLoad(settings, scratchFile());
        std::vector<const sy::Node*> path;
        if (appearances(graph, path) > APPEARANCE_LIMIT) return 0;
        graph.debugout(0);
        std::set<const sy::Node*> seen;
        lowerCounts(graph, seen);
        sy::MeshData mesh;
        {
            sy::OPolygonStream stream(mesh, true);
            sy::EHierarchyHelp context;
            graph.evaluate(context, stream);
            stream.flush();
        }
        const unsigned points = mesh.getPointCount();
        for (unsigned i = 0; i < mesh.getPolyCount(); ++i) {
            const sy::Polygon p = mesh.getPolygon(i);
            require(p.a < points && p.b < points && p.c < points && p.d < points);
        }
    }
    return 0;
}
