#pragma once
// sy::msg: the process-wide sink for the core's texts. It holds one installable handler,
// which it does not own; without one every report is dropped. Nothing is added to a text.

#include <string>

namespace sy {

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void error(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void debug(const std::string& text) = 0;
    virtual void verbatim(const std::string& text) = 0;
};

class Message {
public:
    // Constant-initialised, so the sink works during static initialisation of other files.
    constexpr Message() = default;

    void error(const std::string& text) const {
        if (_handler) _handler->error(text);
    }
    void warning(const std::string& text) const {
        if (_handler) _handler->warning(text);
    }
    void info(const std::string& text) const {
        if (_handler) _handler->info(text);
    }
    void debug(const std::string& text) const {
        if (_handler) _handler->debug(text);
    }
    void verbatim(const std::string& text) const {
        if (_handler) _handler->verbatim(text);
    }

    // Lent: the caller keeps the handler alive while it is installed.
    void setHandler(MessageHandler* handler) { _handler = handler; }
    // Forgets the handler without deleting it.
    void freeHandler() { _handler = nullptr; }

private:
    MessageHandler* _handler = nullptr;
};

extern Message msg;

}  // namespace sy
