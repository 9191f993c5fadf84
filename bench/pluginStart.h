#pragma once
// The plug-in library loaded and started once for the process, as the application does, for
// the benchmarks that evaluate documents through the plug-in's registered objects.

#include <filesystem>
#include <string>

#include "host/app/pluginLibrary.h"
#include "host/files/resource.h"
#include "host/standin/resource.h"

namespace bench {

inline bool pluginStarted() {
    static const bool started = [] {
        static standin::PluginLibrary library;
        std::string error;
        if (!library.open(SYLVO_PLUGIN_FILE, error)) return false;
        standin::setPluginPath(Filename(std::filesystem::path(SYLVO_PLUGIN_FILE).parent_path().string().c_str()));
        return standin::startPlugin(library.entry(), &error);
    }();
    return started;
}

}  // namespace bench
