#pragma once
// Modelling commands. The stand-in knows the current-state-to-object command
// (MCOMMAND_CURRENTSTATETOOBJECT): it hands back a new object equivalent to the object's
// current state, which the caller owns.

#include "host/baseDocument.h"

struct ModelingCommandData {
    BaseDocument* doc = nullptr;  // the document op sits in
    BaseObject* op = nullptr;     // the object converted, lent
    BaseObject* result = nullptr;  // set by the command, handed over to the caller
};

// Current state to object: op must sit in data.doc. The result is a polygon object (with its
// tags) for a polygon object or a primitive solid, a copy for other objects; name,
// container and local matrix are op's; children come along converted the same way. False,
// with no result, for a command the stand-in does not know, an op outside data.doc, or a
// failed allocation (kinds COMMAND, then OBJECT).
Bool SendModelingCommand(LONG command, ModelingCommandData& data);
