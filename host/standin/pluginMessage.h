#pragma once
// The plug-in messages the stand-in recorded.

#include <vector>

#include "host/interface/pluginMessage.h"

namespace standin {

struct SentMessage {
    LONG id = 0;
    void* data = nullptr;
};

// Every message sent since the last reset, in order.
const std::vector<SentMessage>& sentPluginMessages();

}  // namespace standin
