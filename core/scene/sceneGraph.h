#pragma once
// sy::SceneGraph: the root of an imported scene, a node named "World" whose plain component places
// every child once at the root's origin, and the owner of the scene's materials.

#include <memory>
#include <string>
#include <vector>

#include "core/scene/material.h"
#include "core/scene/node.h"

namespace sy {

class SceneGraph : public Node {
public:
    SceneGraph();
    // Frees the materials before the nodes.
    ~SceneGraph() override;

    // Taken; false for null.
    bool addMaterial(Material* material);
    // The first material of that name, lent; null when there is none.
    Material* findMaterial(const std::string& name) const;
    const std::vector<std::unique_ptr<Material>>& getMaterials() const { return _materials; }

private:
    std::vector<std::unique_ptr<Material>> _materials;
};

}  // namespace sy
