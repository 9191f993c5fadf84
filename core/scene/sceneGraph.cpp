/*
 * Names the root node and gives it a component on construction, then takes ownership of added
 * materials and finds them by a linear search in insertion order.
 */
#include "core/scene/sceneGraph.h"

#include <new>

namespace sy {

SceneGraph::SceneGraph() {
    setName("World");
    setObject(new (std::nothrow) Simple);
}

SceneGraph::~SceneGraph() { _materials.clear(); }

bool SceneGraph::addMaterial(Material* material) {
    if (!material) return false;
    _materials.emplace_back(material);
    return true;
}

Material* SceneGraph::findMaterial(const std::string& name) const {
    for (const std::unique_ptr<Material>& material : _materials)
        if (material->name == name) return material.get();
    return nullptr;
}

}  // namespace sy
