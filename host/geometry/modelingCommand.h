#pragma once
// Modelling commands. The stand-in knows the current-state-to-object command
// (MCOMMAND_CURRENTSTATETOOBJECT): it hands back a new object equivalent to the object's
// current state, which the caller owns.

#include "host/nodes/baseDocument.h"

struct ModelingCommandData {
    BaseDocument* doc = nullptr;  // the document op sits in
    BaseObject* op = nullptr;     // the object converted, lent
    BaseObject* result = nullptr;  // set by the command, handed over to the caller
};

// Current state to object: op sits in data.doc or in no document (then it is converted
// against data.doc). A cache-less clone of op's hierarchy is evaluated next to op, so it
// sees what op sees above it, and converted: a generator becomes its converted output
// (carrying its local matrix, a null named like it when it made none; an input generator's
// children are left out as they went into the output), a spline generator its contour, a
// primitive its polygon form (with op's name, container, local matrix and tags after its
// own UVW tag), a modifier nothing, any other object a copy without children (a polygon
// object stays one, a null stays a null); children follow, converted alike. The result is
// handed over, in no document. False, with no result, for a command the stand-in does not
// know, an op in another document, or a failed allocation (kinds COMMAND, then OBJECT).
Bool SendModelingCommand(LONG command, ModelingCommandData& data);
