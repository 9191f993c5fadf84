#pragma once
// Toolbar: the command that loads the plug-in's own interface layout, res/Sylvo.l4d in the
// plug-in's folder.

#include "host/interface/commandData.h"

class Toolbar : public CommandData {
public:
    // What the load answers; a failed load prints a console line.
    Bool Execute(BaseDocument* doc) override;
    LONG GetState(BaseDocument* doc) override;
};
