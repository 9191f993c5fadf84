#include "host/entry/pluginEntry.h"

// The only symbol the host looks up in the library, so it is exported by name, unmangled.
// No exception may cross into the host, which is not written to unwind plug-in code: one that
// escapes the plug-in's own entries fails the call.
extern "C" __attribute__((visibility("default"))) LONG c4d_main(LONG action, LONG id, void* data) try {
    switch (action) {
        case PLUGIN_ACTION_START:
            return PluginStart() ? 1 : 0;
        case PLUGIN_ACTION_MESSAGE:
            return PluginMessage(id, data) ? 1 : 0;
        case PLUGIN_ACTION_END:
            PluginEnd();
            return 1;
        default:
            return 0;
    }
} catch (...) {
    return 0;
}
