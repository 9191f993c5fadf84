/*
 * Walks a tree of nodes depth first and writes it to one geometry stream, visiting a shared node
 * once per placement. Node::evaluate checks the depth and instance bounds, then hands the visit to
 * a NodeVisit, which calls Node::evaluate again for the children. Each child gets a copy of its
 * parent's context, so what it changes stays out of its siblings, while the name map and the work
 * counts are shared through pointers. A mesh deformer has its subtree collected in a private mesh
 * and writes it after the children. A false result travels up through the callers and ends the
 * walk.
 */
#include "core/scene/sceneEvaluation.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/components/link.h"
#include "core/components/simple.h"
#include "core/foundation/geomStream.h"
#include "core/foundation/meshData.h"
#include "core/foundation/message.h"
#include "core/foundation/polygonStream.h"
#include "core/scene/node.h"
#include "core/scene/oMeshDummy.h"

namespace sy {

namespace {

const char* const MSG_NO_LOCAL_MESH = "no localMesh!";
const char* const COMPONENT_PRUNE = "ClassicPrune";

// Hands every value on to the stream it wraps and counts the points among them.
class CountingStream : public OGeomStream {
public:
    // The wrapped stream is held by reference and must outlive this object.
    explicit CountingStream(OGeomStream& out) : _out(out) {}

    int declareString(const std::string& text) override { return _out.declareString(text); }
    OGeomStream& operator<<(const mt::Normal& n) override { return pass(n); }
    OGeomStream& operator<<(const mt::Hpoint& p) override { return point(p); }
    OGeomStream& operator<<(const mt::Point& p) override { return point(p); }
    OGeomStream& operator<<(const mt::BaseMatrix<double>& m) override { return pass(m); }
    OGeomStream& operator<<(const std::string& s) override { return pass(s); }
    OGeomStream& operator<<(int i) override { return pass(i); }
    OGeomStream& operator<<(double d) override { return pass(d); }
    OGeomStream& operator<<(GEKeyWord k) override { return pass(k); }
    OGeomStream& operator<<(GEToken t) override { return pass(t); }
    OGeomStream& operator<<(char c) override { return pass(c); }
    void AddNormal(const mt::Normal& n) override { _out.AddNormal(n); }
    void AddHpoint(const mt::Hpoint& p) override {
        ++points;
        _out.AddHpoint(p);
    }
    void AddPoint(const mt::Point& p) override {
        ++points;
        _out.AddPoint(p);
    }
    void AddMatrix(const mt::BaseMatrix<double>& m) override { _out.AddMatrix(m); }
    void AddString(const std::string& s) override { _out.AddString(s); }
    void AddNumber(int i) override { _out.AddNumber(i); }
    void AddFloat(double d) override { _out.AddFloat(d); }
    void AddKeyWord(GEKeyWord k) override { _out.AddKeyWord(k); }
    void AddToken(GEToken t) override { _out.AddToken(t); }
    void Begin() override { _out.Begin(); }
    void End() override { _out.End(); }

    std::uint64_t points = 0;

private:
    template <class T>
    OGeomStream& pass(const T& value) {
        _out << value;
        // Returning the wrapper, not the wrapped stream, keeps a chain counting: in out << p << q
        // the second point would otherwise bypass the counter.
        return *this;
    }
    template <class T>
    OGeomStream& point(const T& value) {
        ++points;
        return pass(value);
    }

    OGeomStream& _out;
};

// Adds points to the pass's count; false, with the console told, once the count passes its bound.
bool countPoints(SceneWork& work, std::uint64_t points) {
    // The bound itself is still allowed: with maxPoints 100, writing 60 and then 40 passes, and
    // one more point fails. The sum is kept even on failure.
    work.points += points;
    if (work.points <= work.maxPoints) return true;
    msg.error("Scene evaluation stopped: the scene writes more than " + std::to_string(work.maxPoints) +
              " points");
    return false;
}

}  // namespace

EHierarchyHelp::EHierarchyHelp() : nameIds(new std::map<std::string, int>), ownsNameIds(true) {}

// The copy takes the work pointer but not ownWork, so all descendants count into the first
// context's numbers. That context also owns the name map, so it must outlive its copies.
EHierarchyHelp::EHierarchyHelp(const EHierarchyHelp& other)
    : worldToObject(other.worldToObject),
      materialId(other.materialId),
      parentMaterialId(other.parentMaterialId),
      hidden(other.hidden),
      nameIds(other.nameIds),
      ownsNameIds(false),
      link(other.link),
      depth(other.depth),
      progress(other.progress),
      progressStart(other.progressStart),
      progressRange(other.progressRange),
      pruneNode(other.pruneNode),
      work(other.work) {}

EHierarchyHelp::~EHierarchyHelp() {
    if (ownsNameIds) delete nameIds;
}

void AddToStream(OGeomStream& out, const MeshData& mesh) {
    const unsigned int n = mesh.getPolyCount();
    out << GE_POLYGON_MESH << static_cast<int>(n);
    out << '[';
    for (unsigned int i = 0; i < n; ++i) {
        const Polygon p = mesh.getPolygon(i);
        out << static_cast<int>(p.a) << static_cast<int>(p.b) << static_cast<int>(p.c) << static_cast<int>(p.d);
    }
    out << ']';
    out << '[' << GE_TOKEN_POSITION;
    const unsigned int points = mesh.getPointCount();
    for (unsigned int i = 0; i < points; ++i) out << mesh.getPoint(i);
    out << ']';
    out << '[' << GE_TOKEN_TEXCOORD;
    // Texture corners belong to polygons, not to points: two quads sharing an edge may store 6
    // points, yet they write 4 corners each, 16 numbers in all.
    for (unsigned int i = 0; i < n; ++i) {
        const TexturePolygon t = mesh.getTexturePolygon(i);
        out << t.a.x << t.a.y << t.b.x << t.b.y << t.c.x << t.c.y << t.d.x << t.d.y;
    }
    out << ']';
}

// One visit of one node: the stages of Node::evaluate.
class NodeVisit {
public:
    NodeVisit(const Node& node, EHierarchyHelp& context, OGeomStream& out)
        : _node(node), _context(context), _out(out) {}

    // The order matters: makeLocalMesh sets the kind that evaluateComponent and placeChild branch
    // on, evaluateComponent fills the flags and segments the children are placed by, and a
    // deformer can finish only once its children are collected. A hidden node answers true because
    // false would stop the whole evaluation.
    bool run() {
        if (!enter()) return true;  // hidden: nothing of it or below it
        if (!makeLocalMesh()) return false;
        if (_node._object && !evaluateComponent()) return false;
        startProgress();
        if (!placeChildren()) return false;
        return finishDeformer();
    }

private:
    // Accumulates the placement, takes the node's material and pruning role; false when hidden.
    bool enter() {
        _context.worldToObject = _context.worldToObject * _node._parentToObject;
        // A negative index means the node has no material of its own and keeps the inherited one.
        if (_node._materialId >= 0) _context.materialId = _node._materialId;
        if (_node._hide) {
            _context.hidden = true;
            return false;
        }
        // Set before the children's contexts are copied, so the whole subtree sees this node until
        // a deeper pruning node replaces it.
        if (_node._object && _node._object->type() == COMPONENT_PRUNE) _context.pruneNode = &_node;
        return true;
    }

    // Mesh deformers collect their subtree in a mesh of their own.
    bool makeLocalMesh() {
        // Other deformer bits are masked off, so a component with only those is written directly
        // like ordinary geometry.
        _kind = _node._object ? _node._object->isDeformer() & (DEFORM_MESH | DEFORM_MESH_LINKS) : 0;
        if (!_kind) return true;
        _localMesh.reset(new (std::nothrow) MeshData);
        if (_localMesh) return true;
        msg.debug(MSG_NO_LOCAL_MESH);
        return false;
    }

    // The component's links, and (unless it collects a subtree) its geometry inside a group of its
    // own. The group is closed before any child is written: the children's matrices already hold
    // their whole placement. False when the points written pass the pass's bound.
    bool evaluateComponent() {
        Simple& component = *_node._object;
        // The node is const and may be placed many times, so the values of this one placement go
        // into a copy of its parameters.
        ParameterSetData params = _node.params;
        params.worldPlacement = _context.worldToObject;
        params.parentPlacement = _node._parentToObject;
        params.materialIndex = _context.materialId;
        params.setLinkContext(_context.link);

        const std::size_t children = _node._children.size();
        // Must come before evaluate, because the flags it fills decide the mask and the object
        // link passed there.
        component.getLinkBehaviour(params, _flags, static_cast<unsigned int>(children));
        int mask = 0;
        const Node* objectLink = nullptr;
        for (std::size_t i = 0; i < children; ++i) {
            const LinkTypeFlag flag = flagOfChild(_flags, i);
            // An object link stays out of the mask and is passed as a node instead. If several
            // children have that type, the last one wins.
            if (flag == LINK_OBJECT)
                objectLink = _node._children[i];
            else
                mask |= flag;
        }
        params.objectLink = objectLink;
        params.collision = _context.pruneNode;

        if (_localMesh) {
            // A collecting deformer is evaluated only for its segments, which place its children.
            // Its own polygons go to a dummy mesh and are not counted.
            OMeshDummy discarded;
            OPolygonStream links(discarded, true);
            component.evaluate(params, links, mask, _segments, 1.0);
            return true;
        }
        _out << GE_ATTRIBUTE_BEGIN;
        _out << GE_TRANSFORM << _context.worldToObject.inverted();
        if (_context.nameIds) _out << GE_NAME << GE_TOKEN_NAME << nameIndex(_node._name);
        if (_context.materialId >= 0) _out << GE_MATERIAL << _context.materialId;
        // Only the component's own output passes through the counter; the children count theirs in
        // their own visits.
        CountingStream counted(_out);
        component.evaluate(params, counted, mask, _segments, 1.0);
        _out << GE_ATTRIBUTE_END;
        // Checked after the group is closed, so the group stays balanced even when the bound is
        // passed. One component can therefore overshoot the bound before the walk stops.
        return countPoints(*_context.work, counted.points);
    }

    // The link type at which child i is placed.
    LinkTypeFlag linkType(std::size_t i) const {
        return _node._object ? flagOfChild(_flags, i) : LINK_STANDARD;
    }

    // Splits this node's share of the progress among the instances it places, after a part for the
    // node itself that grows with its depth.
    void startProgress() {
        const double base = static_cast<double>(_context.depth) / 512.0;
        double total = base;
        for (std::size_t i = 0; i < _node._children.size(); ++i) {
            const LinkTypeFlag type = linkType(i);
            // A link with a degenerate frame adds nothing here because placeChildren skips it.
            // Both loops must agree on what counts as an instance, or the shares no longer match
            // the steps.
            for (const LinkSegment& segment : _segments)
                if (segment.type == type)
                    for (const Link& link : segment.links) total += isDegenerateFrame(link.matrix) ? 0.0 : 1.0;
        }
        // The root has depth 0, so without instances the total is 0 and the division must be
        // avoided. With three usable instances and the range 1.0, each share is 1/3 and they start
        // at 0, 1/3 and 2/3.
        _share = total > 0.0 ? _context.progressRange / total : 0.0;
        _start = _context.progressStart + _context.progressRange * base;
        if (_context.progress) _context.progress->setVal(_start);
    }

    bool placeChildren() {
        for (std::size_t i = 0; i < _node._children.size(); ++i) {
            const LinkTypeFlag type = linkType(i);
            if (type == LINK_NONE) continue;
            // A child is evaluated once for each usable link of its type: a matching segment with
            // five links, one of them degenerate, places it four times.
            for (const LinkSegment& segment : _segments) {
                if (segment.type != type) continue;
                for (const Link& link : segment.links) {
                    // placeChild inverts the link matrix, which needs a frame that is not
                    // degenerate.
                    if (isDegenerateFrame(link.matrix)) continue;
                    if (!placeChild(*_node._children[i], link)) return false;
                    _start += _share;
                }
            }
        }
        return true;
    }

    bool placeChild(const Node& child, const Link& link) {
        EHierarchyHelp context(_context);
        context.depth = _context.depth + 1;
        context.parentMaterialId = _node._materialId;
        context.progressStart = _start;
        context.progressRange = _share;
        // Without valid link values the child keeps those inherited from further up.
        if (link.valid) context.link = link;
        // Without a local mesh the child writes to the same stream as this node, carrying its full
        // placement in its own context.
        if (!_localMesh) {
            context.worldToObject = _context.worldToObject * link.matrix.inverted();
            return child.evaluate(context, _out);
        }
        // Collected in the deformer's own coordinates: the link frame is not applied.
        context.worldToObject = mt::Matrix();
        bool written = false;
        {
            OPolygonStream collect(*_localMesh, true);
            written = child.evaluate(context, collect);
        }
        // Read after the call, since the child may have replaced the inherited material in this
        // context. The last child placed decides what finishDeformer writes.
        _lastMaterial = context.materialId;
        if (_context.nameIds) _lastName = nameIndex(child._name);
        return written;
    }

    // Deforms the collected subtree and writes it: a kind-1 deformer inside a group of its own, a
    // kind-4 deformer under whatever matrix, name and material the stream holds. False, with
    // nothing written, when its points would pass the pass's bound.
    bool finishDeformer() {
        if (!_localMesh) return true;
        // Counted before deforming, so a mesh beyond the bound costs no further work.
        if (!countPoints(*_context.work, _localMesh->getPointCount())) return false;
        const Simple& component = *_node._object;
        // When both deformer bits are set, this branch wins.
        if (_kind & DEFORM_MESH) {
            _out << GE_ATTRIBUTE_BEGIN;
            _out << GE_TRANSFORM << _context.worldToObject.inverted();
            _out << GE_NAME << GE_TOKEN_NAME << _lastName;
            _out << GE_MATERIAL << _lastMaterial;
            component.deform(_node.params, *_localMesh);
            AddToStream(_out, *_localMesh);
            _out << GE_ATTRIBUTE_END;
        } else {
            // The deformer takes a mutable node pointer while this visit holds a const node, hence
            // the cast.
            const ComponentNode* self = &_node;
            component.deform(_node.params, *_localMesh, _segments, const_cast<ComponentNode*>(self));
            AddToStream(_out, *_localMesh);
        }
        _localMesh.reset();
        return true;
    }

    // The index under which the name is declared to the output stream, declared on first use.
    int nameIndex(const std::string& name) {
        // The map must exist here, which both callers check first. Reusing the stored index keeps
        // a name from being declared again at every placement.
        std::map<std::string, int>& ids = *_context.nameIds;
        const auto it = ids.find(name);
        if (it != ids.end()) return it->second;
        const int id = _out.declareString(name);
        ids.emplace(name, id);
        return id;
    }

    const Node& _node;
    EHierarchyHelp& _context;
    OGeomStream& _out;
    int _kind = 0;
    std::unique_ptr<MeshData> _localMesh;
    std::vector<LinkTypeFlag> _flags;
    std::vector<LinkSegment> _segments;
    double _start = 0.0;
    double _share = 0.0;
    int _lastMaterial = -1;
    int _lastName = -1;
};

bool Node::evaluate(EHierarchyHelp& context, OGeomStream& out) const {
    // Depth 256 is still accepted and 257 is refused, before the instance is counted.
    if (context.depth > SCENE_MAX_DEPTH) {
        msg.error("Scene evaluation stopped: the scene is nested deeper than " + std::to_string(SCENE_MAX_DEPTH) +
                  " levels");
        return false;
    }
    SceneWork& work = *context.work;
    // Counted before the visit, so hidden nodes count too. With maxInstances 3 the third call
    // still runs and the fourth stops the evaluation.
    if (++work.instances > work.maxInstances) {
        msg.error("Scene evaluation stopped: the scene places more than " + std::to_string(work.maxInstances) +
                  " node instances");
        return false;
    }
    return NodeVisit(*this, context, out).run();
}

}  // namespace sy
