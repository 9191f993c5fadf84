#include "core/components/attractor.h"

#include <cmath>

#include "core/components/componentNode.h"
#include "core/components/solidIds.h"
#include "core/foundation/baseMatrix.h"
#include "core/foundation/mesh.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {

// Each marker acts on the points within this distance of its centre.
constexpr float ATTRACTOR_RADIUS = 50.0f;

// The marker's centre in its own space, by its mode.
mt::Point markerCentre(int mode) {
    switch (mode) {
        case 1: return {1, 0, 0};
        case 2: return {0, 1, 0};
        case 3: return {0, 0, 1};
        case 4: return {1, 1, 1};
        default: return {0, 0, 0};
    }
}

// A matrix whose inverse cannot be formed: inverted() answers the identity for it, and only the
// identity is its own inverse.
bool isSingular(const mt::Matrix& m, const mt::Matrix& inverse) { return inverse == mt::Matrix() && m != mt::Matrix(); }

// Pushes every point of the mesh by one marker. A point is taken into the marker's space
// (parent to object), moved there and brought back.
void pushPoints(EditableMesh& mesh, const mt::Matrix& toMarker, const mt::Matrix& fromMarker, int mode, double strength) {
    mt::Point centre = markerCentre(mode);
    const float push = static_cast<float>(100.0 * strength);
    const unsigned int n = mesh.getPointCount();
    for (unsigned int i = 0; i < n; ++i) {
        mt::Point q = mesh.getPoint(i) * toMarker;
        mt::Point direction{0, 0, 0};
        GetDeformDirectionRecursive(q, direction, centre, ATTRACTOR_RADIUS, push);
        const mt::Point moved = q + direction;
        mesh.setPoint(i, moved * fromMarker);
    }
}

}  // namespace

bool Attractor::init(ParameterSet&, double) { return true; }

std::string Attractor::type() const { return "Attractor"; }

int Attractor::isDeformer() const { return DEFORM_MESH_LINKS; }

bool Attractor::deform(const ParameterSet&, EditableMesh& mesh, std::vector<LinkSegment>&, void* node) const {
    const unsigned int n = mesh.getPointCount();
    msg.debug("Attractor::deform points" + std::to_string(n));
    const ComponentNode* owner = static_cast<const ComponentNode*>(node);
    if (!owner) return true;
    for (unsigned int c = 0; c < owner->getChildCount(); ++c) {
        const ComponentNode* marker = owner->getChild(c);
        const ParameterSet& ps = marker->getParameters();
        const double strength = ps.getFloat(ATTRACTOR_VALUE2);
        const int mode = ps.getInt(ATTRACTOR_KIND);
        if (strength == 0.0) continue;
        const mt::Matrix toMarker = marker->getParentToObject();
        const mt::Matrix fromMarker = toMarker.inverted();
        // A marker that flattens space has no inside to push in.
        if (isSingular(toMarker, fromMarker)) continue;
        msg.debug(" child: " + std::to_string(marker->getChildCount()));
        pushPoints(mesh, toMarker, fromMarker, mode, strength);
    }
    return true;
}

bool GetDeformDirectionRecursive(mt::Point& p, mt::Point& direction, mt::Point& centre, float radius, float strength) {
    const mt::Vector v = p - centre;
    const float d = static_cast<float>(mt::length(v));
    if (!(d > 0.0f)) return true;
    float w = 0.0f;
    if (d < radius) {
        const float ratio = d / radius;
        w = static_cast<float>((std::cos(mt::PI * ratio) + 1.0) / 2.0);
    }
    const mt::Vector push = v * (1.0 / d) * strength * w;
    direction = direction + push;
    return true;
}

float Kernel(float d, float r1, float r2) {
    if (d < r1) return 1.0f;
    if (d >= r2) return 0.0f;
    const float ratio = (d - r1) / (r2 - r1);
    return static_cast<float>(0.5 * (std::cos(mt::PI * ratio) + 1.0));
}

}  // namespace sy
