#pragma once
// The spline side of the evaluation: the spline form of an object (an editable spline
// itself, a spline generator's contour) and the line object the evaluation keeps on it.

class BaseDocument;
class BaseObject;
class HierarchyHelp;
class LineObject;

namespace standin {

// For a spline generator: asks GetContour when its cache check fails and keeps the spline
// as its cache.
void evaluateContour(BaseObject* op, HierarchyHelp& hh);
// child's line object with the modifiers under child applied, kept on child (made anew when
// child's hierarchy or the level of detail changed); null when child has no spline form.
BaseObject* virtualLine(BaseObject* child, HierarchyHelp* hh);
// The line object behind an object virtualLine answered.
LineObject* asLineObject(BaseObject* line);
// A clone of op's hierarchy turned into polygon objects as the conversion command does it,
// owned by the caller; null on failure.
BaseObject* convertedClone(BaseObject* op, BaseDocument* doc);

}  // namespace standin
