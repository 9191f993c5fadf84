/*
 * Takes a plug-in through its life by calling its one entry function: version message, resource
 * message and start action in that order, stopping at the first zero answer, with later messages
 * and the end action left to separate calls.
 */
#include "host/standin/pluginHost.h"

#include "host/entry/pluginEntry.h"
#include "host/files/resource.h"
#include "host/standin/hostString.h"

namespace standin {

namespace {

constexpr LONG MESSAGE_VERSION = 0;
constexpr LONG MESSAGE_RESOURCES = 1;

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool startPlugin(PluginEntry* entry, std::string* error, LONG* version) {
    if (version) *version = 0;
    if (!entry) return fail(error, "the plug-in has no entry");
    LONG answered = 0;
    if (!entry(PLUGIN_ACTION_MESSAGE, MESSAGE_VERSION, &answered))
        return fail(error, "the plug-in did not answer the interface version (message 0)");
    // Stored at once, so the caller still has the version when the resources or the start fail
    // afterwards.
    if (version) *version = answered;
    if (!entry(PLUGIN_ACTION_MESSAGE, MESSAGE_RESOURCES, nullptr))
        return fail(error, "the plug-in's resources did not load (message 1) from " +
                               text((GeGetPluginPath() + "res" + "strings.txt").GetString()));
    if (!entry(PLUGIN_ACTION_START, 0, nullptr)) return fail(error, "the plug-in's start-up failed");
    return true;
}

bool sendPluginMessage(PluginEntry* entry, LONG id, void* data) {
    // A null entry counts as an unanswered message.
    return entry && entry(PLUGIN_ACTION_MESSAGE, id, data) != 0;
}

void endPlugin(PluginEntry* entry) {
    if (entry) entry(PLUGIN_ACTION_END, 0, nullptr);
}

}  // namespace standin
