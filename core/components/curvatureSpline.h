#pragma once
// sy::CurvatureSpline: a spline generated like a turtle walk. Rotation and translation curves,
// sampled along a parameter from 0 to 1, turn and move a frame step by step; the frames of the
// last create() stay in the object, which is at once the spline through their origins.

#include <utility>
#include <vector>

#include "core/components/simple.h"
#include "core/foundation/spline.h"

namespace sy {

enum CurvatureSplineParameterId : long {
    CURVATURE_STEPS = 1102,      // double: the number of steps N; PARAM_ROUND_UP rounds it
    CURVATURE_ADVANCE = 1201,    // double: factor of the move along the direction of travel
    CURVATURE_LENGTH = 1202,     // double: factor of every step, turns and moves
    CURVATURE_ROTATE_X = 1203,   // curve: turning rate about the frame's x axis
    CURVATURE_ROTATE_Z = 1204,   // curve: turning rate about the frame's z axis
    CURVATURE_ROTATE_Y = 1205,   // curve: turning rate about the frame's y axis
    CURVATURE_MOVE_X = 1206,     // curve: move along the frame's x axis
    CURVATURE_MOVE_Z = 1207,     // curve: move along the frame's z axis (the direction of travel)
    CURVATURE_MOVE_Y = 1208,     // curve: move along the frame's y axis
};

constexpr const char* MSG_CURVATURE_ROTATION_CURVES = "CurvatureSpline::curv_rota_x,y,z";
constexpr const char* MSG_CURVATURE_TRANSLATION_CURVES = "CurvatureSpline::curv_tran_x,y,z";

class CurvatureSpline : public Spline, public virtual Simple {
public:
    // Step counts above this are limited to it, with a warning.
    static constexpr int MAX_STEPS = 100000;

    ~CurvatureSpline() override;

    unsigned getSegmentCount() const override;
    unsigned getSegmentPointCount(unsigned s) const override;
    bool isSegmentClosed(unsigned s) const override;
    // The origin of uniformSpace(u, 0, true).
    mt::Point uniformPosition(double u, unsigned s) const override;
    // Row 2 of uniformSpace(u, 0, true), not normalised.
    mt::Vector uniformTangent(double u, unsigned s, bool smooth) const override;
    // The frames interpolated element by element at u; s and smooth play no part.
    mt::Matrix uniformSpace(double u, unsigned s, bool smooth) const override;
    using Spline::uniformSpace;
    unsigned getLinearPointCount() const override;
    bool getLinearPoint(unsigned i, double& u, mt::Point& p) const override;
    // The stored frame i itself.
    bool getLinearSpace(unsigned i, double& u, mt::Matrix& m) const override;
    using Spline::getLinearSpace;
    bool isEditable() const override;

    using Spline::init;
    bool init(ParameterSet& params, double unit) override;
    std::string type() const override;
    // When mask has LINK_OBJECT: create(), then one segment of LINK_OBJECT links, one per frame.
    virtual int linkCSys(const ParameterSet& params, int mask, std::vector<LinkSegment>& segments, double detail);
    virtual bool linkAllowed() const;
    bool makesMesh(const ParameterSet& params) const override;
    // Rebuilds the frames; false, keeping the previous frames, when a curve is missing.
    virtual bool create(const ParameterSet& params, double detail);

    // Each frame with the parameter it stands at, in increasing order of parameter.
    const std::vector<std::pair<mt::Matrix, double>>& frames() const { return _frames; }

private:
    std::vector<std::pair<mt::Matrix, double>> _frames;
};

}  // namespace sy
