#pragma once
// CommandData: base of a command plug-in. The host owns an instance once it is registered.

#include "host/values/hostTypes.h"

class BaseDocument;

enum : LONG {
    CMD_ENABLED = 0x40000000,  // GetState: the command can be run
};

class CommandData {
public:
    virtual ~CommandData() = default;
    // Runs the command; the default does nothing and answers false.
    virtual Bool Execute(BaseDocument* /*doc*/) { return false; }
    virtual LONG GetState(BaseDocument* /*doc*/) { return CMD_ENABLED; }
    virtual Bool RestoreLayout(void* /*secret*/) { return false; }
};
