#include "core/classic/classicTreeSpline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/classic/classicFloatMatrix.h"
#include "core/classic/classicTreeNodes.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/saturate.h"

namespace sy {

namespace {

using FloatMatrix = float[4][4];

// dst = x * y: a point goes through x first, then y.
void product(FloatMatrix& dst, const FloatMatrix& x, const FloatMatrix& y) { mult_matrixh(dst, y, x); }

void transpose(const FloatMatrix& m, FloatMatrix& t) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t[i][j] = m[j][i];
}

// The rotation that turns the local z axis onto v: about x into the xz plane, then about y.
// The identity for a v shorter than 1e-8.
void aim(const float* v, FloatMatrix& out) {
    std::memcpy(out, TSF_Identity, sizeof out);
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l < 1e-8) return;
    const float r = std::sqrt(v[1] * v[1] + v[2] * v[2]);
    float first[4][4];
    std::memcpy(first, TSF_Identity, sizeof first);
    float z = v[2];
    if (r > 1e-8) {
        const double ir = 1.0 / r;
        const float c = static_cast<float>(v[2] * ir), s = static_cast<float>(v[1] * ir);
        first[1][1] = c;
        first[1][2] = -s;
        first[2][1] = s;
        first[2][2] = c;
        z = r;
    }
    const double il = 1.0 / l;
    const float c2 = static_cast<float>(z * il), s2 = static_cast<float>(v[0] * il);
    float second[4][4];
    std::memcpy(second, TSF_Identity, sizeof second);
    second[0][0] = c2;
    second[0][2] = -s2;
    second[2][0] = s2;
    second[2][2] = c2;
    product(out, second, first);
}

mt::Matrix aim(const mt::Point& v) {
    const float f[3] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    float a[4][4];
    aim(f, a);
    return toDoubleMatrix(a);
}

mt::Matrix transposed(const mt::Matrix& m) {
    mt::Matrix t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t.at(i, j) = m.at(j, i);
    return t;
}

// The turn by -a in the plane of axes i and j (Qz(a) for 0 and 1, Qx(a) for 1 and 2), in single
// precision from the double cosine and sine.
void planeTurn(int i, int j, double a, FloatMatrix& q) {
    std::memcpy(q, TSF_Identity, sizeof q);
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    q[i][i] = c;
    q[i][j] = -s;
    q[j][i] = s;
    q[j][j] = c;
}

bool flatThreeVertices(const CurveParam& curve) {
    if (curve.getCvCount() != 3) return false;
    for (unsigned int i = 0; i < 3; ++i) {
        const CurveParam::CVert* v = curve.getCv(i);
        if (!v || v->y != 0.0) return false;
    }
    return true;
}

// Up to 60 degrees about the node's local x axis (itself turned about z by the node spin), for a
// bend of 1; the node's own point stays, only what follows it turns.
mt::Matrix bentAtNode(const mt::Matrix& placement, double bend, double nodeSpin) {
    float a[4][4], q[4][4];
    toFloatMatrix(placement, a);
    if (nodeSpin != 0.0) {
        planeTurn(0, 1, nodeSpin, q);
        mult_matrixh(a, a, q);
    }
    planeTurn(1, 2, -1.0471975511965976 * bend, q);
    mult_matrixh(a, a, q);
    if (-nodeSpin != 0.0) {
        planeTurn(0, 1, -nodeSpin, q);
        mult_matrixh(a, a, q);
    }
    return toDoubleMatrix(a);
}

// The working state of the bending walk: A places the current node's local space into the trunk,
// P takes shape points into that local space.
struct BendWalk {
    mt::Matrix placement, local;
    double spinSum = 0.0, nodeSpin = 0.0, length = 0.0;
    mt::Point previousNode{0.0, 0.0, 0.0};
    std::size_t nextStation = 1, previousStation = 0;
};

// Spreads the stations up to the next node station over the arc length walked so far.
void respaceStations(BendWalk& walk, TreeStations& stations) {
    const std::size_t last = stations.size() - 1;
    std::size_t j = last;
    for (std::size_t k = walk.nextStation; k < last; ++k)
        if (stations[k].second) {
            j = k;
            break;
        }
    stations[j].first = walk.length;
    const std::size_t prev = walk.previousStation;
    if (j > prev + 1) {
        const float f0 = static_cast<float>(stations[prev].first);
        const float w = static_cast<float>((walk.length - f0) / static_cast<double>(j - prev));
        for (std::size_t k = prev + 1; k < j; ++k) stations[k].first = f0 + static_cast<float>(k - prev) * w;
    }
    walk.previousStation = j;
    walk.nextStation = j + 1;
}

// Bends the points in place at every node sample and offsets those between nodes; re-spaces the
// stations by arc length. Answers the bent length.
double bendSamples(const std::vector<std::pair<double, bool>>& samples, const std::vector<mt::Point>& shapePoints,
                   std::vector<mt::Point>& points, unsigned short mode, const CurveParam& offset,
                   const CurveParam& bend, const CurveParam& spin, TreeStations& stations) {
    const double sigma = mode <= 5 ? 1.0 : -1.0;
    const double offsetMax = offset.getMax(), offsetMin = offset.getMin();
    BendWalk walk;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = samples[i].first;
        const double a = spin.evaluate(t);
        walk.spinSum += a;
        if (i == 0) continue;
        const mt::Point& s = shapePoints[i];
        if (!samples[i].second) {
            mt::Point q = s * walk.local;
            double r = offset.evaluate(t);
            r = r < offsetMin ? offsetMin : std::min(r, offsetMax);
            if (std::fabs(r) > 1e-8) {
                q.x += std::sin(walk.spinSum) * r;
                q.y += std::cos(walk.spinSum) * r;
            }
            points[i] = q * walk.placement;
        } else {
            walk.nodeSpin += a;
            const mt::Point q = s * walk.local;
            const mt::Matrix f = aim(q);
            const double dist = mt::length(s - walk.previousNode);
            const mt::Matrix local = walk.local * transposed(f) * mt::translation({0.0, 0.0, -dist});
            mt::Matrix h = f;
            mt::setOrigin(h, q);
            mt::Matrix placement = h * walk.placement;
            const double b = std::max(0.0, std::min(bend.evaluate(t), 1.0)) * sigma;
            if (std::fabs(b) > 1e-8) placement = bentAtNode(placement, b, walk.nodeSpin);
            points[i] = mt::origin(placement);
            walk.previousNode = s;
            walk.local = local;
            walk.placement = placement;
        }
        walk.length += mt::length(points[i] - points[i - 1]);
        if (samples[i].second && !stations.empty()) respaceStations(walk, stations);
    }
    return walk.length;
}

}  // namespace

ClassicSpline createTreeSpline(const std::vector<double>& nodes, double sampleTotal, double straightLength,
                               unsigned short mode, double samplesPerNode, const CurveParam& offset,
                               const CurveParam& bend, const ClassicSpline& shape, const CurveParam& spin,
                               TreeStations& stations, double& trunkLength, double divisor) {
    const bool straight = shape.controlPoints.empty();
    trunkLength = straight ? straightLength : shape.hullLength();
    stations.clear();
    if (nodes.empty()) return ClassicSpline();

    const double nodeCount = static_cast<double>(nodes.size());
    const int extraSamples =
        saturatedCount(samplesPerNode * (nodeCount - 1.0), CLASSIC_TREE_MAX_SAMPLES, "ClassicTree samples");
    const std::vector<std::pair<double, bool>> samples = classicParameterInsertNew(nodes, extraSamples);
    const int total = saturatedCount(sampleTotal, CLASSIC_TREE_MAX_SAMPLES, "ClassicTree stations");
    // Negative counts insert nothing, as 0 does.
    const int extraStations =
        mode <= 3 ? total - static_cast<int>(nodes.size())
                  : saturatedCount(total / divisor - nodeCount, CLASSIC_TREE_MAX_SAMPLES, "ClassicTree stations");
    stations = classicParameterInsertNew(nodes, extraStations);
    stations.back().second = false;

    std::vector<mt::Point> points;
    points.reserve(samples.size());
    for (const auto& sample : samples)
        points.push_back(straight ? mt::Point{0.0, 0.0, straightLength * sample.first} : shape.evaluate(sample.first));

    double chordNormaliser = shape.hullLength();
    if (!(flatThreeVertices(bend) && flatThreeVertices(offset))) {
        const TreeStations inserted = stations;
        const std::vector<mt::Point> shapePoints = points;
        const double length = bendSamples(samples, shapePoints, points, mode, offset, bend, spin, stations);
        if (length > 0.0) {
            const double perLength = 1.0 / length;
            for (auto& station : stations) station.first *= perLength;
        } else {
            // A trunk without length has no arc length to place stations by.
            stations = inserted;
        }
        trunkLength = length;
        chordNormaliser = length;
    }
    stations.back().first = 1.0;

    ClassicSpline trunk;
    double chord = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) chord += mt::length(points[i] - points[i - 1]);
        // Keys must be numbers to order the map: a trunk without a finite length is keyed evenly.
        double key = chordNormaliser > 0.0 ? chord / chordNormaliser : std::nan("");
        if (std::isnan(key)) key = points.size() > 1 ? static_cast<double>(i) / static_cast<double>(points.size() - 1) : 0.0;
        trunk.controlPoints[key] = points[i];
    }
    return trunk;
}

namespace {

// The index of the nearest node station after and before each station (npos for none).
struct NodeNeighbours {
    std::vector<std::size_t> next, previous;
};

NodeNeighbours nodeNeighbours(const TreeStations& stations) {
    const std::size_t n = stations.size(), none = static_cast<std::size_t>(-1);
    NodeNeighbours out{std::vector<std::size_t>(n, none), std::vector<std::size_t>(n, none)};
    std::size_t seen = none;
    for (std::size_t k = 0; k < n; ++k) {
        out.previous[k] = seen;
        if (stations[k].second) seen = k;
    }
    seen = none;
    for (std::size_t k = n; k-- > 0;) {
        out.next[k] = seen;
        if (stations[k].second) seen = k;
    }
    return out;
}

void toFloats(const mt::Point& p, float* f) {
    f[0] = static_cast<float>(p.x);
    f[1] = static_cast<float>(p.y);
    f[2] = static_cast<float>(p.z);
}

// frame = F * frame and local = local * F^T: the frame turns by F, trunk points follow into its
// turned axes.
void turnBoth(const FloatMatrix& f, FloatMatrix& local, mt::Matrix& frame) {
    float ft[4][4];
    transpose(f, ft);
    product(local, local, ft);
    frame = toDoubleMatrix(f) * frame;
}

}  // namespace

FrameList evaluateTreeSpline(double stepFactor, double, unsigned short mode, const ClassicSpline& trunk,
                             const TreeStations& stations, double trunkLength, const ClassicSpline& shape,
                             double scale) {
    FrameList frames;
    frames.reserve(stations.size());
    const NodeNeighbours neighbours = nodeNeighbours(stations);
    const double stepScale = shape.controlPoints.empty() ? 20.0 : stepFactor;
    const std::size_t none = static_cast<std::size_t>(-1);

    mt::Matrix frame;
    float local[4][4];
    std::memcpy(local, TSF_Identity, sizeof local);
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const double t = stations[k].first;
        double d = (k == 0 ? t : t - stations[k - 1].first) * stepScale;
        if (mode <= 3) d *= scale;
        const double step = (0.05 * d) * trunkLength;

        float p[3], v[3];
        toFloats(trunk.evaluate(t), p);
        matrix3h_mult_vector3D(v, local, p);
        if (std::fabs(v[0]) <= 1e-8 && std::fabs(v[1]) <= 1e-8 && std::fabs(v[2]) <= 1e-8) {
            frames.push_back({t, frame});
            continue;
        }
        // Toward the trunk point, which becomes the new local origin; the frame steps along z.
        float f[4][4];
        aim(v, f);
        turnBoth(f, local, frame);
        float rise[4][4];
        std::memcpy(rise, TSF_Identity, sizeof rise);
        rise[3][2] = -std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        product(local, local, rise);
        for (int j = 0; j < 3; ++j) frame.at(3, j) += step * frame.at(2, j);

        // A node frame points along the chord from the previous node to the next one.
        if (stations[k].second && neighbours.next[k] != none) {
            const std::size_t before = neighbours.previous[k] == none ? 0 : neighbours.previous[k];
            float a[3], b[3], chord[3], w[3];
            toFloats(trunk.evaluate(stations[neighbours.next[k]].first), b);
            toFloats(trunk.evaluate(stations[before].first), a);
            for (int j = 0; j < 3; ++j) chord[j] = b[j] - a[j];
            matrix3h_rotate_vector3D(w, local, chord);
            aim(w, f);
            turnBoth(f, local, frame);
        }

        // No roll: x goes to the projection of the model's +x onto the frame's xy plane.
        const float s = std::sqrt(local[0][0] * local[0][0] + local[0][1] * local[0][1]);
        float roll[4][4];
        std::memcpy(roll, TSF_Identity, sizeof roll);
        if (s > 1e-8) {
            const double is = 1.0 / s;
            roll[0][0] = static_cast<float>(local[0][0] * is);
            roll[0][1] = static_cast<float>(local[0][1] * is);
            roll[1][0] = -roll[0][1];
            roll[1][1] = roll[0][0];
        }
        turnBoth(roll, local, frame);
        frames.push_back({t, frame});
    }
    return frames;
}

}  // namespace sy
