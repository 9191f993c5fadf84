/*
 * Builds a row of frames in create() and answers the spline queries from them, so the spline has
 * no points until create() or linkCSys() has run. Each frame is stored with a parameter from 0 to
 * 1; the linear getters hand these pairs out as they are, while the uniform getters interpolate
 * between neighbours. linkCSys() repeats the walk and turns the same frames into links, replacing
 * what the getters see. The curves are read only during the walk, so a changed parameter shows
 * after the next call.
 */
#include "core/components/curvatureSpline.h"
#include "core/components/elementCount.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "core/components/sharedIds.h"
#include "core/foundation/curveParam.h"
#include "core/foundation/message.h"
#include "core/foundation/parameterSet.h"

namespace sy {

namespace {


}  // namespace

CurvatureSpline::~CurvatureSpline() = default;

unsigned CurvatureSpline::getSegmentCount() const { return 1; }

unsigned CurvatureSpline::getSegmentPointCount(unsigned s) const {
    return s == 0 ? static_cast<unsigned>(_frames.size()) : 0;
}

bool CurvatureSpline::isSegmentClosed(unsigned) const { return false; }

mt::Point CurvatureSpline::uniformPosition(double u, unsigned) const { return mt::origin(uniformSpace(u, 0, true)); }

mt::Vector CurvatureSpline::uniformTangent(double u, unsigned, bool) const {
    return mt::axis(uniformSpace(u, 0, true), 2);
}

mt::Matrix CurvatureSpline::uniformSpace(double u, unsigned, bool) const {
    if (_frames.empty()) return mt::Matrix();
    // Written as a negated comparison so that a NaN u also ends here, at the start frame. A u
    // beyond the last parameter falls through the loop to the last frame.
    if (!(u > _frames.front().second)) return _frames.front().first;
    for (std::size_t k = 1; k < _frames.size(); ++k) {
        const double uk = _frames[k].second;
        if (!(u <= uk)) continue;
        if (u == uk) return _frames[k].first;
        const double u0 = _frames[k - 1].second;
        // Here u lies strictly between u0 and uk, so the divisor is above 0. With frames at 0.4
        // and 0.8, u = 0.5 gives f = 0.25. Blending elements does not keep the axes at unit length
        // between frames that are turned against each other.
        const double f = (u - u0) / (uk - u0);
        const mt::Matrix& a = _frames[k - 1].first;
        const mt::Matrix& b = _frames[k].first;
        mt::Matrix m;
        for (int e = 0; e < 16; ++e) m.m[e] = (1.0 - f) * a.m[e] + f * b.m[e];
        return m;
    }
    return _frames.back().first;
}

unsigned CurvatureSpline::getLinearPointCount() const { return static_cast<unsigned>(_frames.size()); }

bool CurvatureSpline::getLinearPoint(unsigned i, double& u, mt::Point& p) const {
    if (i >= _frames.size()) return false;
    u = _frames[i].second;
    p = mt::origin(_frames[i].first);
    return true;
}

bool CurvatureSpline::getLinearSpace(unsigned i, double& u, mt::Matrix& m) const {
    if (i >= _frames.size()) return false;
    u = _frames[i].second;
    m = _frames[i].first;
    return true;
}

bool CurvatureSpline::isEditable() const { return false; }

bool CurvatureSpline::init(ParameterSet& ps, double unit) {
    if (!Simple::init(ps, unit)) return false;
    ps.setFloat(CURVATURE_STEPS, 20.0);
    ps.setBool(PARAM_ROUND_UP, true);
    ps.setFloat(CURVATURE_ADVANCE, 1.0);
    ps.setFloat(CURVATURE_LENGTH, 1.0);
    ps.setCurve(CURVATURE_ROTATE_X, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
    ps.setCurve(CURVATURE_ROTATE_Y, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
    ps.setCurve(CURVATURE_ROTATE_Z, CurveParam(-mt::PI, mt::PI, 0.0, 0.0, "id"));
    ps.setCurve(CURVATURE_MOVE_X, CurveParam(-5.0, 5.0, 0.0, 0.0, "id"));
    ps.setCurve(CURVATURE_MOVE_Y, CurveParam(-5.0, 5.0, 0.0, 0.0, "id"));
    ps.setCurve(CURVATURE_MOVE_Z, CurveParam(-5.0 * unit, 10.0 * unit, 5.0 * unit, 5.0 * unit, "id"));
    return true;
}

std::string CurvatureSpline::type() const { return "Curvature Spline"; }

int CurvatureSpline::linkCSys(const ParameterSet& ps, int mask, std::vector<LinkSegment>& segments, double detail) {
    if (!(mask & LINK_OBJECT)) return 0;
    // Must come before the frames are read: the links have to match ps, not an earlier walk.
    create(ps, detail);
    const int n = static_cast<int>(_frames.size());
    std::vector<Link> links;
    links.reserve(_frames.size());
    for (int i = 0; i < n; ++i) links.push_back(placedLink(_frames[i].first, _frames[i].second, i, n));
    appendSegment(segments, LINK_OBJECT, false, std::move(links));
    return LINK_OBJECT;
}

bool CurvatureSpline::linkAllowed() const { return true; }

bool CurvatureSpline::makesMesh(const ParameterSet&) const { return false; }

bool CurvatureSpline::create(const ParameterSet& ps, double) {
    double n = ps.getFloat(CURVATURE_STEPS);
    const double advance = ps.getFloat(CURVATURE_ADVANCE);
    const double length = ps.getFloat(CURVATURE_LENGTH);
    const bool up = ps.getBool(PARAM_ROUND_UP);
    const CurveParam* rotateX = ps.getCurve(CURVATURE_ROTATE_X);
    const CurveParam* rotateY = ps.getCurve(CURVATURE_ROTATE_Y);
    const CurveParam* rotateZ = ps.getCurve(CURVATURE_ROTATE_Z);
    const CurveParam* moveX = ps.getCurve(CURVATURE_MOVE_X);
    const CurveParam* moveY = ps.getCurve(CURVATURE_MOVE_Y);
    const CurveParam* moveZ = ps.getCurve(CURVATURE_MOVE_Z);
    if (!rotateX || !rotateY || !rotateZ) {
        msg.error(std::string(MSG_PARAMETER_RETRIEVAL_FAILED) + MSG_CURVATURE_ROTATION_CURVES);
        return false;
    }
    if (!moveX || !moveY || !moveZ) {
        msg.error(std::string(MSG_PARAMETER_RETRIEVAL_FAILED) + MSG_CURVATURE_TRANSLATION_CURVES);
        return false;
    }

    // Clearing waits until both curve checks have passed, since a failed call has to leave the old
    // frames in place.
    _frames.clear();
    // A huge step count walks the same length in fewer, longer steps; NaN and negative counts
    // take no step, leaving the start frame alone.
    int count = wholeElementCount(n, up, MAX_STEPS, "curvature spline steps");
    // n may be fractional, and wholeElementCount has already lowered it if the cap was exceeded.
    // Turns are divided by n + 1, not n: with 3 steps, length 1 and a constant rate r, each step
    // turns by r / 4, which adds up to 0.75 r.
    const double rotationScale = length / (n + 1.0);
    // Moves are divided by n itself. For n = 2.5 rounded up, the weights 1, 1 and 0.5 times length
    // / 2.5 add up to exactly length; rounded down, the two full steps cover only 0.8 of it.
    const double translationScale = length / n;
    // A count so small that the length per step overflows would give points at infinity.
    if (!std::isfinite(translationScale) || !std::isfinite(rotationScale)) count = 0;

    // One more than the steps, for the start frame at parameter 0.
    _frames.reserve(static_cast<std::size_t>(count) + 1);
    mt::Matrix m;
    _frames.emplace_back(m, 0.0);
    double previous = 0.0;
    for (int k = 1; k <= count; ++k) {
        // For n = 2.5 rounded up, k / n gives 0.4, 0.8 and 1.2, the last clamped to 1. Rounded
        // down, dividing by the count of 2 gives 0.5 and 1, so the last frame still stands at 1.
        const double u = up ? mt::clamp01(k / n) : static_cast<double>(k) / count;
        // Only the partial last step of a rounded-up count is shorter than a full one.
        const double w = k > n ? n + 1.0 - k : 1.0;
        // A full step has g = 1. A partial step's turn follows a sine while its move stays linear:
        // w = 0.5 gives about 0.71 of the turn but half of the move.
        const double g = std::sin(mt::HALF_PI * w);
        // Multiplying from the left applies each turn in the frame's own, already turned axes, so
        // the order x, y, z matters. The curves are sampled at the start of the step, which means
        // their value at 1 is not used.
        m = mt::rotationX(-rotateX->evaluate(previous) * rotationScale * g) * m;
        m = mt::rotationY(rotateY->evaluate(previous) * rotationScale * g) * m;
        m = mt::rotationZ(-rotateZ->evaluate(previous) * rotationScale * g) * m;
        const double mx = moveX->evaluate(previous) * w * translationScale;
        const double my = moveY->evaluate(previous) * w * translationScale;
        const double mz = moveZ->evaluate(previous) * w * advance * translationScale;
        // Applied after the three turns, so the step moves along the new axes, not those of the
        // previous frame.
        m = mt::translation({mx, my, mz}) * m;
        _frames.emplace_back(m, u);
        previous = u;
    }
    return true;
}

}  // namespace sy
