#pragma once
// Plug-in messages between plug-ins. The stand-in hosts one plug-in, so a message sent with
// GePluginMessage reaches no other: it is recorded, in order, for tests to read.

#include "host/values/hostTypes.h"

// Sends message id with data (lent) to the other plug-ins; answers true.
Bool GePluginMessage(LONG id, void* data);
