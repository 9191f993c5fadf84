#pragma once
// CurvatureSplineData: the host object "Curvature spline", at once a spline generator
// plug-in and the core curvature spline (one shared sy::Simple). Whenever the host asks for
// its contour it rebuilds the component's frames from the object's parameters and answers a
// new host spline through their origins.

#include "cinemaPlugin/sylvoObjectData.h"
#include "core/components/curvatureSpline.h"

// Container ids the object itself writes or reads; 1001, 1003 and 1004 are copied onto the
// generated spline under the same ids.
enum : long {
    CURVATURE_OBJECT_INTERMEDIATE = 1001,  // long: the spline's intermediate-point mode, 3 at Init
    CURVATURE_OBJECT_COUNT = 1003,         // long: 8 at Init; editable for modes 1 and 2
    CURVATURE_OBJECT_ANGLE = 1004,         // real: 5 degrees in radians at Init; editable for mode 3
    CURVATURE_OBJECT_SPLINE_KIND = 1210,   // bool: the generated spline's kind, 1 when set, else 0
};

class CurvatureSplineData : public SylvoObjectData, public sy::CurvatureSpline {
public:
    // A new instance (no frames yet), or null when memory is exhausted.
    static NodeData* Alloc();

    // The base's Init, then the spline settings 1001 = 3, 1003 = 8, 1004 = 5 degrees.
    Bool Init(GeListNode* node) override;
    // 1003 only for modes 1 and 2 of 1001, 1004 only for mode 3.
    Bool GetDEnabling(GeListNode* node, const DescID& id, GeData& data, LONG flags,
                      const BaseContainer* itemdesc) override;
    // A new spline through the origins of the rebuilt frames (those of the previous rebuild
    // when a curve is missing), handed over to the host; null when it cannot be allocated.
    SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* thread) override;

private:
    // GetContour's work, which may throw; GetContour lets nothing through.
    SplineObject* contour(BaseObject* op, BaseDocument* doc, Real lod);
};

// Registers the object under the title of string 10002; true without registering when the
// title is empty.
bool RegisterCurvatureSpline();
