#pragma once
// The operating system's services the plug-in asks the host for. The stand-in starts no
// program: GeOpenHTML records the address (host/standin/systemServices.h).

#include "host/values/hostString.h"

enum : LONG {
    OPERATINGSYSTEM_WIN = 1,
    OPERATINGSYSTEM_OSX = 2,
};

// Opens the address in the web browser; true.
Bool GeOpenHTML(const String& address);

// The system the host runs on: OPERATINGSYSTEM_WIN or OPERATINGSYSTEM_OSX.
LONG GeGetCurrentOS();
