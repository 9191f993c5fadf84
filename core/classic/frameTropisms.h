#pragma once
// The classic tropisms of a whole frame list (a trunk, a leaf's path): bends toward world +z
// and -z, each in proportion to the step length at a frame and inherited by the frames after it.

#include "core/classic/frameList.h"
#include "core/foundation/baseMatrix.h"

namespace sy {

class CurveParam;

// Bends every frame in single precision on the world chain of the frames before it: the up and
// down curves, read at t / length and clamped to [0, 1], times strength. world takes the model's
// space to world space. Answers true.
bool applyClassicTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames, const mt::Matrix& world,
                          double length, double strength);

// One frame's bend: frame (turned in place) given its world form; up and down are the amounts.
// Writes the float routines' result buffers.
void classicBaseTropisms(float (&frame)[4][4], double up, double down, const float (*world)[4]);

// The double-precision variant: turns each later step about its pivot frame toward world z by
// (up - down) times the step length. Lists of fewer than three frames stay. Answers true.
bool applyTropisms(const CurveParam& up, const CurveParam& down, FrameList& frames, const mt::Matrix& world,
                   double length);

}  // namespace sy
