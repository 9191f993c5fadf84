/*
 * Captures the path a component receives, so that a test can check it afterwards. Evaluation fills
 * one vector that the plug-in and the test share, and the test reads it through recordedPath().
 * Registration empties the vector and makes the plug-in's allocator known to the host.
 */
#pragma once
// A generator plug-in for tests of deformers: every child is its path (flag 2), and each
// evaluation records the points of the path it was handed (core space). It writes no geometry.

#include <new>
#include <vector>

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/simple.h"
#include "core/foundation/baseNode.h"
#include "core/foundation/parameterSet.h"
#include "core/foundation/spline.h"
#include "host/interface/registry.h"

enum : LONG { PATH_RECORDER_ID = 1990002 };

inline std::vector<mt::Point>& recordedPath() {
    static std::vector<mt::Point> points;
    return points;
}

class PathRecorderComponent : public virtual sy::Simple {
public:
    bool getLinkBehaviour(const sy::ParameterSet&, std::vector<sy::LinkTypeFlag>& flags,
                          unsigned int children) const override {
        flags.insert(flags.end(), children, sy::LINK_PATH);
        return true;
    }
    int evaluate(const sy::ParameterSet& params, sy::OGeomStream&, int, std::vector<sy::LinkSegment>&,
                 double) override {
        // Emptied before the path is looked up: a missing node or spline then leaves no points,
        // not those of the previous evaluation.
        recordedPath().clear();
        const sy::BaseNode* node = params.getObject(sy::CONTEXT_PATH_LINK);
        const sy::Spline* spline = node ? node->getObjSpline() : nullptr;
        mt::Point p;
        double t = 0.0;
        // The first index getLinearPoint refuses ends the loop, so points of all segments run
        // together in one list.
        for (unsigned i = 0; spline && spline->getLinearPoint(i, t, p); ++i) recordedPath().push_back(p);
        return 0;
    }
};

class PathRecorder : public SylvoObjectData, public PathRecorderComponent {
public:
    static NodeData* Alloc() { return new (std::nothrow) PathRecorder(); }
};

inline bool registerPathRecorder() {
    recordedPath().clear();
    return RegisterObjectPlugin(PATH_RECORDER_ID, String("Path recorder"), 12, PathRecorder::Alloc,
                                String("Opathrecorder"), String("test.tif"), 0);
}
