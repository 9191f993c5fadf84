#pragma once
// sy::progress: the process-wide sink for progress and the cancel test. It holds one
// installable handler, which it does not own; without one nothing is shown and nothing cancels.

#include <string>

namespace sy {

class ProgressHandler {
public:
    virtual ~ProgressHandler() = default;
    virtual void init(const std::string& title) = 0;
    virtual void clear() = 0;
    virtual void spin() = 0;
    // A fraction from 0 to 1.
    virtual void setVal(double value) = 0;
    virtual bool getCancel() const = 0;
};

class Progress {
public:
    constexpr Progress() = default;

    void init(const std::string& title) const {
        if (_handler) _handler->init(title);
    }
    void clear() const {
        if (_handler) _handler->clear();
    }
    void spin() const {
        if (_handler) _handler->spin();
    }
    void setVal(double value) const {
        if (_handler) _handler->setVal(value);
    }
    bool getCancel() const { return _handler ? _handler->getCancel() : false; }

    // Lent: the caller keeps the handler alive while it is installed.
    void setHandler(ProgressHandler* handler) { _handler = handler; }
    void freeHandler() { _handler = nullptr; }

private:
    ProgressHandler* _handler = nullptr;
};

extern Progress progress;

}  // namespace sy
