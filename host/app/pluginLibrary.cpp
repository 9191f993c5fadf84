#include "host/app/pluginLibrary.h"

#include <dlfcn.h>

namespace standin {

bool PluginLibrary::open(const std::string& path, std::string& error) {
    _entry = nullptr;
    // Every symbol resolved now, so a library that cannot run fails here and not mid-run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return false;
    }
    void* symbol = dlsym(handle, PLUGIN_ENTRY_NAME);
    if (!symbol) {
        error = std::string("the library exports no ") + PLUGIN_ENTRY_NAME;
        dlclose(handle);
        return false;
    }
    _entry = reinterpret_cast<PluginEntry*>(symbol);
    return true;
}

}  // namespace standin
