#include "core/scene/node.h"

#include <set>
#include <utility>

#include "core/foundation/message.h"

namespace sy {

// Deletion walks a work list instead of recursing, so a deep tree cannot exhaust the stack; each
// node is still freed before its children, and a child goes with the last of its parents.
Node::~Node() {
    spline.reset();
    _object.reset();
    std::vector<Node*> doomed;
    release(_children, doomed);
    while (!doomed.empty()) {
        Node* node = doomed.back();
        doomed.pop_back();
        std::vector<Node*> children = std::move(node->_children);
        node->_children.clear();
        delete node;
        release(children, doomed);
    }
}

void Node::release(std::vector<Node*>& children, std::vector<Node*>& doomed) {
    // In reverse onto the stack, so the first child is freed first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = *it;
        if (child->_parentCount < 2)
            doomed.push_back(child);
        else
            --child->_parentCount;
    }
    children.clear();
}

const ComponentNode* Node::getChild(unsigned int i) const { return i < _children.size() ? _children[i] : nullptr; }

// Both walks below keep a work list and a set of visited nodes: a shared node is looked at once,
// however many paths lead to it.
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

bool Node::reaches(const Node* target) const {
    std::vector<const Node*> pending{this};
    std::set<const Node*> seen;
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node == target) return true;
        if (!seen.insert(node).second) continue;
        for (const Node* child : node->_children) pending.push_back(child);
    }
    return false;
}

bool Node::insertUnder(Node* child, const std::string& parentName) {
    if (!child) return false;
    Node* parent = parentName.empty() ? this : find(parentName);
    if (!parent) return false;
    if (child->reaches(parent)) {
        msg.error("Node " + child->getName() + " cannot go under " + parent->getName() +
                  ": it would become its own ancestor");
        return false;
    }
    parent->_children.push_back(child);
    ++child->_parentCount;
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
    while (!pending.empty()) {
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
