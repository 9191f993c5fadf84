#pragma once
// Scene graph nodes for tests and benchmarks: spline nodes, spheres, and a plant of components:
// Tree [Branch] with its profile and path, Whorl [Phyllotaxis] (material 1) at the tree's nodes
// with its surface path, Ball [Sphere] at the whorl's elements.

#include <string>

#include "core/components/branch.h"
#include "core/components/phyllotaxis.h"
#include "core/components/solidIds.h"
#include "core/components/sphere.h"
#include "core/scene/node.h"
#include "tests/support/splineBuilder.h"

// A node that is only a spline, handed to its parent's component.
template <class S>
sy::Node* splineNode(const std::string& name, const S& spline) {
    sy::Node* node = new sy::Node;
    node->setName(name);
    node->spline.reset(new S(spline));
    return node;
}

// A node holding the component, taken.
inline sy::Node* componentNode(const std::string& name, sy::Simple* component) {
    sy::Node* node = new sy::Node;
    node->setName(name);
    node->setObject(component);
    return node;
}

inline sy::Node* sphereNode(const std::string& name, int nu, int nv, double radius) {
    sy::Node* node = componentNode(name, new sy::Sphere);
    node->params.setInt(sy::SOLID_SEGMENTS_U, nu);
    node->params.setInt(sy::SOLID_SEGMENTS_V, nv);
    node->params.setFloat(sy::SPHERE_RADIUS, radius);
    return node;
}

struct PlantShape {
    int nodes = 6;     // of the branch
    int elements = 5;  // of each whorl
    int sphereU = 6, sphereV = 4;
    double sphereRadius = 0.05;
};

struct PlantNodes {
    sy::Node* tree = nullptr;
    sy::Node* whorl = nullptr;
    sy::Node* ball = nullptr;
};

// Inserts the plant under parent; the tree then owns every node made here.
inline PlantNodes addPlant(sy::Node& parent, const PlantShape& shape) {
    PlantNodes plant;
    plant.tree = componentNode("Tree", new sy::Branch);
    plant.tree->params.setFloat(sy::BRANCH_NODE_COUNT, shape.nodes);
    parent.insertUnder(plant.tree, "");
    plant.tree->insertUnder(splineNode("Profile", circlePath(0.1, 8)), "");
    sy::Node* path = splineNode("Path", straightPath<LinearSpline>(20.0));
    plant.tree->insertUnder(path, "");
    plant.tree->params.pathLink = path;

    plant.whorl = componentNode("Whorl", new sy::Phyllotaxis);
    plant.whorl->params.setFloat(sy::PARAM_ELEMENT_COUNT, shape.elements);
    plant.whorl->setMaterialID(1);
    plant.tree->insertUnder(plant.whorl, "");
    sy::Node* surface = splineNode("Surface", polyline<LinearSpline>({{1, 0, 0}, {1.5, 0, 0.5}, {1, 0, 1}}));
    plant.whorl->insertUnder(surface, "");
    plant.whorl->params.pathLink = surface;

    plant.ball = sphereNode("Ball", shape.sphereU, shape.sphereV, shape.sphereRadius);
    plant.whorl->insertUnder(plant.ball, "");
    return plant;
}
