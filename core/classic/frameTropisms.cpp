#include "core/classic/frameTropisms.h"

#include <algorithm>
#include <cmath>

#include "core/classic/classicFloatMatrix.h"
#include "core/foundation/curveParam.h"

namespace sy {

namespace {

// A curve's value clamped to [0, 1]; not a number counts as 0.
double clampedAt(const CurveParam& curve, double u) { return std::max(0.0, std::min(curve.evaluate(u), 1.0)); }

// Each frame relative to its predecessor as the list stands on entry; the first one as it is.
FrameList relativeFrames(const FrameList& frames) {
    FrameList rel(frames);
    for (std::size_t i = 1; i < frames.size(); ++i)
        rel[i].second = frames[i].second * frames[i - 1].second.inverted();
    return rel;
}

// v divided by its length when some component exceeds 1e-10 in magnitude, else v unchanged.
mt::Vector unitOrSame(const mt::Vector& v) {
    if (std::fabs(v.x) > 1e-10 || std::fabs(v.y) > 1e-10 || std::fabs(v.z) > 1e-10) return v / mt::length(v);
    return v;
}

}  // namespace

bool applyClassicTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames, const mt::Matrix& world,
                          double length, double strength) {
    FrameList rel = relativeFrames(frames);
    float w[4][4];
    toFloatMatrix(world, w);
    const double perLength = 1.0 / length;
    for (auto& entry : rel) {
        float r[4][4], g[4][4];
        toFloatMatrix(entry.second, r);
        mult_matrixh(g, w, r);  // the frame's world form r * w
        // The down curve is read before the up curve.
        const double v = clampedAt(down, entry.first * perLength);
        const double u = clampedAt(up, entry.first * perLength);
        classicBaseTropisms(r, u * strength, v * strength, g);
        mult_matrixh(w, w, r);  // the next frame sits on this one's bent world frame
        entry.second = toDoubleMatrix(r);
    }
    mt::Matrix accumulated;
    for (std::size_t i = 0; i < rel.size(); ++i) {
        accumulated = rel[i].second * accumulated;
        frames[i] = {rel[i].first, accumulated};
    }
    return true;
}

void classicBaseTropisms(float (&frame)[4][4], double up, double down, const float (*world)[4]) {
    if (up == 0.0 && down == 0.0) return;
    float d[3] = {world[2][0], world[2][1], world[2][2]};
    normalize_vector3D(d);
    const float step = std::sqrt(frame[3][0] * frame[3][0] + frame[3][1] * frame[3][1] + frame[3][2] * frame[3][2]);
    if (up != 0.0) d[2] = d[2] + static_cast<float>(step * up);
    if (down != 0.0) d[2] = d[2] + static_cast<float>(-(down * step));
    if (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f) return;
    normalize_vector3D(d);
    const float target[3] = {d[0] + world[3][0], d[1] + world[3][1], d[2] + world[3][2]};
    classicBaseTurnToGlobalPoint3DWithMatrix(frame, world, target);
}

bool applyTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames, const mt::Matrix& world,
                   double length) {
    const mt::Vector g = mt::axis(world, 2);
    const double perLength = 1.0 / length;
    // Signed, so that a list of fewer than two frames makes no pivot.
    const long long count = static_cast<long long>(frames.size());
    for (long long i = 0; i + 2 < count; ++i) {
        const mt::Matrix a = frames[i + 1].second;
        const double t = frames[i + 1].first;
        const mt::Matrix inverse = a.inverted();
        mt::Vector gl = g * inverse;
        mt::Vector d = (mt::origin(frames[i + 2].second) - mt::origin(a)) * inverse;
        const double k = (clampedAt(up, t * perLength) - clampedAt(down, t * perLength)) *
                         mt::length(mt::origin(a) - mt::origin(frames[i].second));
        gl = unitOrSame(gl);
        d = unitOrSame(d);
        const mt::Vector n = unitOrSame(d + k * gl);
        const double angle = std::acos(mt::dot(d, n));
        if (!(angle > 1e-8)) continue;
        const mt::Matrix turn = mt::rotationAbout(unitOrSame(mt::cross(d, n)), angle);
        for (long long j = i + 2; j < count; ++j) frames[j].second = frames[j].second * inverse * turn * a;
    }
    return true;
}

}  // namespace sy
