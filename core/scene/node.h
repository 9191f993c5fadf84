#pragma once
// sy::Node: one node of the scene graph: a component with its own parameters, a placement relative
// to its parent, a material index, a hide flag and its children. A node owns its spline, its
// parameters and its component; children are owned jointly by their parents, counted by
// parentCount, and the last parent to go deletes a shared child. Links that would make a node its
// own ancestor are refused, so the graph stays acyclic.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/components/componentNode.h"
#include "core/components/simple.h"
#include "core/foundation/parameterSetData.h"
#include "core/foundation/spline.h"

namespace sy {

class EHierarchyHelp;
class OGeomStream;

// The most lines Node::debugout prints of one tree, far above the nodes of any scene file.
constexpr std::size_t SCENE_MAX_PRINTED_LINES = 100'000;

class Node : public ComponentNode {
public:
    Node() = default;
    // Deletes the spline, then the component, then every child this node is the last parent of.
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string getName() const override { return _name; }
    // Always the identity: the accumulated placement lives in the evaluation context.
    mt::Matrix getWorldToObject() const override { return mt::Matrix(); }
    mt::Matrix getParentToObject() const override { return _parentToObject; }
    const Spline* getObjSpline() const override { return spline.get(); }
    // A node never lends a mesh.
    const IMesh* getObjMesh() const override { return nullptr; }
    using BaseNode::getObjMesh;
    // Never a hit.
    double intersect(const mt::Point&, const mt::Vector&, bool) const override { return -1.0; }
    // Prints the subtree through sy::msg, one verbatim line per node (and per further appearance of
    // a shared node): four blanks per level, the name, and " [" type "]" when it has a component.
    // Sharing can make the lines exponentially many: after SCENE_MAX_PRINTED_LINES one more line
    // says that the rest is left out.
    virtual void debugout(unsigned int level) const;

    const Simple* getComponent() const override { return _object.get(); }
    const ParameterSet& getParameters() const override { return params; }
    unsigned int getChildCount() const override { return static_cast<unsigned int>(_children.size()); }
    const ComponentNode* getChild(unsigned int i) const override;

    void setName(const std::string& name) { _name = name; }
    void setParentToObject(const mt::Matrix& parentToObject) { _parentToObject = parentToObject; }
    // -1: the node takes the material in force where it is placed.
    void setMaterialID(int id) { _materialId = id; }
    int getMaterialID() const { return _materialId; }
    void setHide(bool hide) { _hide = hide; }
    bool isHidden() const { return _hide; }
    // The number of times the node was inserted under a parent.
    unsigned int getParentCount() const { return static_cast<unsigned int>(_parents.size()); }

    // A copy of the children, in insertion order; the nodes are lent.
    std::vector<Node*> getChildren() const { return _children; }

    // Appends child under the first node named parentName, depth-first from this node (an empty
    // name means this node), and counts the new parent. False, with the tree unchanged, for a null
    // child, when no node carries the name, or when that node lies in child's own subtree (the
    // link would make child its own ancestor). Taken: once inserted, the tree owns child.
    bool insertUnder(Node* child, const std::string& parentName);

    // Taken: deletes the previous component and forgets every parameter (the context fields stay),
    // then lets the new component write its defaults with unit 1.0.
    void setObject(Simple* component);
    // Lent, still owned by the node.
    Simple* getObject() const { return _object.get(); }

    // Writes the subtree into out, children placed at this node's link frames. The context is
    // left with this node's accumulated values. False when the subtree could not be written
    // whole: a local mesh could not be made, the tree is nested deeper than SCENE_MAX_DEPTH
    // levels, or the pass places more nodes or writes more points than the context's SceneWork
    // allows (sceneEvaluation.h). Then a partial subtree may have been written: discard it.
    bool evaluate(EHierarchyHelp& context, OGeomStream& out) const;

    // The node's own spline (spline nodes only).
    std::unique_ptr<Spline> spline;
    // The component's own parameters, keyed by parameter id; the builder writes them after
    // setObject.
    ParameterSetData params;

private:
    friend class NodeVisit;  // the stages of evaluate

    // First node of that name, depth-first from this node; null when there is none.
    Node* find(const std::string& name);
    // Whether child under parent would make child its own ancestor.
    static bool closesCycle(const Node* child, const Node* parent);
    // Gives up parent's share of each child (emptying the list): a child without another parent
    // joins doomed.
    static void release(const Node* parent, std::vector<Node*>& children, std::vector<Node*>& doomed);

    // One entry per insertion under a parent, so that a link can be checked for cycles from
    // either end.
    std::vector<const Node*> _parents;
    std::string _name;
    mt::Matrix _parentToObject;
    int _materialId = -1;
    bool _hide = false;
    std::vector<Node*> _children;  // shared, counted by their parentCount
    std::unique_ptr<Simple> _object;
};

}  // namespace sy
