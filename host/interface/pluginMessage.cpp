/*
 * Logs plug-in messages in call order until a reset empties the log.
 */
#include "host/interface/pluginMessage.h"
#include "host/standin/pluginMessage.h"

#include "host/standin/standin.h"

namespace {

std::vector<standin::SentMessage> sent;

const standin::ResetHook hook([] { sent.clear(); });

}  // namespace

Bool GePluginMessage(LONG id, void* data) {
    // Only the pointer is kept, so data must outlive any read through it.
    sent.push_back({id, data});
    return true;
}

namespace standin {

const std::vector<SentMessage>& sentPluginMessages() { return sent; }

}  // namespace standin
