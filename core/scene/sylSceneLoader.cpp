#include "core/scene/sylSceneLoader.h"

#include <new>
#include <sstream>

#include "core/foundation/message.h"

namespace sy {

namespace {

const char* const MSG_OBJECT_NOT_FOUND = "object not found in node list";
const char* const MSG_PARENT_NOT_FOUND = "parent not found in node list";
const char* const MSG_INSERT_ERROR = "insertUnder Error";

}  // namespace

SylSceneLoader::SylSceneLoader(SceneGraph& sceneGraph) : graph(sceneGraph) {}

SylSceneLoader::~SylSceneLoader() {
    // A node without a parent belongs to no tree. All of them are gathered before any is
    // deleted: deleting one also deletes the children it alone held, some of which may be
    // registered here as well, while no parentless node is anyone's child.
    std::vector<Node*> unlinked;
    for (const auto& entry : nodes)
        if (entry.second->getParentCount() == 0) unlinked.push_back(entry.second);
    nodes.clear();
    for (Node* node : unlinked) delete node;
}

bool SylSceneLoader::sceneLoad(const ParameterSet& settings, const std::string& path) { return load(settings, path); }

bool SylSceneLoader::setNFrames(int) { return true; }

bool SylSceneLoader::setBackgroundColor(const mt::Color&) { return true; }

std::string SylSceneLoader::registerNode(const std::string& name, Node* node) {
    std::string candidate = name;
    // Each alternative is built from the name handed in, never from the previous candidate.
    for (unsigned long counter = 2; nodes.count(candidate) != 0; ++counter) candidate = name + "_" + std::to_string(counter);
    nodes.emplace(candidate, node);
    return candidate;
}

bool SylSceneLoader::insertUnder(const std::string& child, const std::string& parent) {
    msg.debug("insertUnder(" + child + ", " + parent + ")");
    const auto childEntry = nodes.find(child);
    if (childEntry == nodes.end()) {
        msg.debug(MSG_OBJECT_NOT_FOUND);
        return false;
    }
    Node* childNode = childEntry->second;
    if (!parent.empty()) {
        const auto parentEntry = nodes.find(parent);
        if (parentEntry == nodes.end()) {
            msg.debug(MSG_PARENT_NOT_FOUND);
            return false;
        }
        // The node refuses a link under itself or under one of its descendants.
        if (parentEntry->second->insertUnder(childNode, std::string())) return true;
        msg.debug(MSG_INSERT_ERROR);
        return false;
    }
    if (!graph.insertUnder(childNode, std::string())) {
        msg.debug(MSG_INSERT_ERROR);
        return false;
    }
    nodes.erase(childEntry);
    return true;
}

bool SylSceneLoader::addMaterial(const std::string& name, const SylMaterial& material, const mt::Vector&,
                                 const mt::Vector&, int materialIndex) {
    msg.debug("addMaterial(" + name + ", " + material.name + ", " + std::to_string(materialIndex) + ")");
    const auto entry = nodes.find(name);
    if (entry == nodes.end()) return false;
    entry->second->setMaterialID(materialIndex);
    materialRecords.emplace(materialIndex, material);
    Material* made = new (std::nothrow) Material;
    if (made) {
        made->name = material.name;
        made->offset = material.textureOffset;
        made->scale = material.textureScale;
    }
    graph.addMaterial(made);
    return true;
}

Node* SylSceneLoader::makeNode(const std::string& name, const mt::Matrix& matrix) {
    Node* node = new (std::nothrow) Node;
    if (!node) return nullptr;
    node->setName(name);
    // The file gives object-to-parent; the node keeps parent-to-object.
    node->setParentToObject(matrix.inverted());
    return node;
}

bool SylSceneLoader::equip(Node* node, Simple* component) {
    if (!component) {
        delete node;
        return false;
    }
    node->setObject(component);
    return true;
}

}  // namespace sy
