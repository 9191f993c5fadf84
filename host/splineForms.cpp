#include "host/splineForms.h"

#include "host/baseObject.h"
#include "host/hierarchyHelp.h"

// Line and spline objects come with their own layer; until then no object has a spline form.

namespace standin {

void evaluateContour(BaseObject* /*op*/, HierarchyHelp& /*hh*/) {}

BaseObject* virtualLine(BaseObject* /*child*/, HierarchyHelp* /*hh*/) { return nullptr; }

LineObject* asLineObject(BaseObject* /*line*/) { return nullptr; }

BaseObject* convertedClone(BaseObject* /*op*/, BaseDocument* /*doc*/) { return nullptr; }

}  // namespace standin
