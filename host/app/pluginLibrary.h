#pragma once
// A plug-in library loaded as the host loads one: the shared library opened at run time and
// its entry looked up by name. It stays loaded for the life of the process, as the host
// keeps its plug-ins: the registry holds its allocators, type classes and GUI instances.

#include <string>

#include "host/standin/pluginHost.h"

namespace standin {

class PluginLibrary {
public:
    // Opens the library at path and finds its entry; false, with the reason in error, when
    // it cannot be loaded or exports no entry.
    bool open(const std::string& path, std::string& error);
    // The entry, null until a library is open.
    PluginEntry* entry() const { return _entry; }

private:
    PluginEntry* _entry = nullptr;
};

}  // namespace standin
