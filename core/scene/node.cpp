#include "core/scene/node.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "core/foundation/message.h"

namespace sy {

// Deletion walks a work list instead of recursing, so a deep tree cannot exhaust the stack; each
// node is still freed before its children, and a child goes with the last of its parents.
Node::~Node() {
    spline.reset();
    _object.reset();
    std::vector<Node*> doomed;
    release(this, _children, doomed);
    while (!doomed.empty()) {
        Node* node = doomed.back();
        doomed.pop_back();
        // Its children are released first and freed after it: the node goes before them.
        std::vector<Node*> children = std::move(node->_children);
        node->_children.clear();
        release(node, children, doomed);
        delete node;
    }
}

void Node::release(const Node* parent, std::vector<Node*>& children, std::vector<Node*>& doomed) {
    // In reverse onto the stack, so the first child is freed first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = *it;
        if (child->_parents.size() < 2) {
            doomed.push_back(child);
            continue;
        }
        const auto entry = std::find(child->_parents.begin(), child->_parents.end(), parent);
        if (entry != child->_parents.end()) child->_parents.erase(entry);
    }
    children.clear();
}

const ComponentNode* Node::getChild(unsigned int i) const { return i < _children.size() ? _children[i] : nullptr; }

// Both walks below keep a work list and a set of visited nodes: a shared node is looked at once,
// however many paths lead to it, and depth costs no stack.
Node* Node::find(const std::string& name) {
    std::vector<Node*> pending{this};
    std::set<const Node*> seen;
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second) continue;
        if (node->_name == name) return node;
        for (auto it = node->_children.rbegin(); it != node->_children.rend(); ++it) pending.push_back(*it);
    }
    return nullptr;
}

namespace {

// One walk over the graph, from a node along its children or its parents, a step at a time.
class Walk {
public:
    explicit Walk(const Node* start) : _pending{start} {}
    bool done() const { return _pending.empty(); }
    // Takes the next node; true when it is target.
    template <class Next>
    bool step(const Node* target, Next next) {
        const Node* node = _pending.back();
        _pending.pop_back();
        if (node == target) return true;
        if (_seen.insert(node).second) next(node, _pending);
        return false;
    }

private:
    std::vector<const Node*> _pending;
    std::set<const Node*> _seen;
};

}  // namespace

bool Node::closesCycle(const Node* child, const Node* parent) {
    // parent below child, or child above parent: the same fact, found by whichever walk ends
    // first. Walking both at once costs little whether the scene is built from the root down
    // (child has no subtree yet) or from the leaves up (parent has no parents yet).
    Walk down(child), up(parent);
    const auto children = [](const Node* n, std::vector<const Node*>& out) {
        out.insert(out.end(), n->_children.begin(), n->_children.end());
    };
    const auto parents = [](const Node* n, std::vector<const Node*>& out) {
        out.insert(out.end(), n->_parents.begin(), n->_parents.end());
    };
    while (!down.done() && !up.done()) {
        if (down.step(parent, children) || up.step(child, parents)) return true;
    }
    return false;
}

bool Node::insertUnder(Node* child, const std::string& parentName) {
    if (!child) return false;
    Node* parent = parentName.empty() ? this : find(parentName);
    if (!parent) return false;
    if (closesCycle(child, parent)) {
        msg.error("Node " + child->getName() + " cannot go under " + parent->getName() +
                  ": it would become its own ancestor");
        return false;
    }
    parent->_children.push_back(child);
    child->_parents.push_back(parent);
    return true;
}

void Node::setObject(Simple* component) {
    if (_object) {
        params.clear();
        // Handing the present component in again keeps it instead of freeing it.
        if (_object.get() == component) _object.release();
        _object.reset();
    }
    _object.reset(component);
    if (_object) _object->init(params, 1.0);
}

void Node::debugout(unsigned int level) const {
    // Depth-first with a work list, children in order: the same lines a recursive walk prints.
    std::vector<std::pair<const Node*, unsigned int>> pending{{this, level}};
    for (std::size_t printed = 0; !pending.empty(); ++printed) {
        if (printed == SCENE_MAX_PRINTED_LINES) {
            msg.verbatim("... the rest of the tree is left out (more than " + std::to_string(SCENE_MAX_PRINTED_LINES) +
                         " lines)");
            return;
        }
        const auto [node, depth] = pending.back();
        pending.pop_back();
        std::string line;
        for (unsigned int k = 0; k < depth; ++k) line += "    ";
        line += node->getName();
        if (node->_object) line += " [" + node->_object->type() + "]";
        msg.verbatim(line);
        for (auto it = node->_children.rbegin(); it != node->_children.rend(); ++it) pending.push_back({*it, depth + 1});
    }
}

}  // namespace sy
