/*
 * Imports a file into a document by asking the registered scene loaders in turn whether they
 * recognise it. MergeDocument reads the start of the file, obtains each loader's node from
 * sceneLoaderNode and passes the file to the first whose Identify accepts. Nodes are made on first
 * use and shared through a map until it is cleared.
 */
#include "host/files/sceneImport.h"

#include <fstream>
#include <map>
#include <memory>

#include "host/standin/hostString.h"
#include "host/standin/registry.h"
#include "host/standin/sceneImport.h"
#include "host/standin/standin.h"

namespace {

// The first bytes a loader is shown.
const std::streamsize PROBE_SIZE = 1024;

std::map<LONG, std::unique_ptr<PluginSceneLoader>> nodes;
const standin::ResetHook hook([] { nodes.clear(); });

// Gives null when the node's data is not a SceneLoaderData.
SceneLoaderData* loaderOf(PluginSceneLoader* node) { return dynamic_cast<SceneLoaderData*>(node->GetNodeData()); }

}  // namespace

Bool SceneLoaderData::Identify(PluginSceneLoader* /*node*/, const Filename& /*name*/, UCHAR* /*probe*/, LONG /*size*/) {
    // A loader that does not override this is never chosen by MergeDocument.
    return false;
}

LONG SceneLoaderData::Load(PluginSceneLoader* /*node*/, const Filename& /*name*/, BaseDocument* /*doc*/,
                           LONG /*filterflags*/, String* /*error*/, BaseThread* /*thread*/) {
    return FILEERROR_FAILED;
}

namespace standin {

PluginSceneLoader* sceneLoaderNode(LONG id) {
    auto found = nodes.find(id);
    if (found != nodes.end()) return found->second.get();
    const Registration* r = findRegistration(PluginKind::SCENE_LOADER, id);
    if (!r || !r->alloc) return nullptr;
    auto node = std::make_unique<PluginSceneLoader>(id);
    NodeData* instance = r->alloc();
    if (!instance) return nullptr;
    node->standinAttach(instance, r->info);
    // Only a node that initialised and holds loader data enters the map, so MergeDocument can use
    // loaderOf unchecked. A failed node is destroyed here and built anew on the next request.
    if (!instance->Init(node.get()) || !loaderOf(node.get())) return nullptr;
    return (nodes[id] = std::move(node)).get();
}

void freeSceneLoaderNodes() { nodes.clear(); }

}  // namespace standin

LONG MergeDocument(BaseDocument* doc, const Filename& name, LONG filterflags) {
    if (!doc) return FILEERROR_FAILED;
    std::ifstream in(standin::text(name.GetString()), std::ios::binary);
    if (!in) return FILEERROR_OPEN;
    UCHAR probe[PROBE_SIZE];
    in.read(reinterpret_cast<char*>(probe), PROBE_SIZE);
    // A 300-byte file gives size 300; the rest of probe is uninitialised, so Identify must not
    // look past size.
    const LONG size = static_cast<LONG>(in.gcount());
    in.close();
    for (const standin::Registration& r : standin::registrations()) {
        if (r.kind != standin::PluginKind::SCENE_LOADER) continue;
        PluginSceneLoader* node = standin::sceneLoaderNode(r.id);
        if (!node || !loaderOf(node)->Identify(node, name, probe, size)) continue;
        String error;
        // The first loader to accept decides the result: if its Load fails, no later loader is
        // tried.
        return loaderOf(node)->Load(node, name, doc, filterflags, &error, nullptr);
    }
    return FILEERROR_UNKNOWN_TYPE;
}
