#pragma once
// The host's handlers for the core's sinks: every core message becomes one console line with
// a prefix by kind; core progress drives the status bar. One process-wide instance of each,
// installed by InitMessages at start-up; the sinks only lend them.

#include <string>

#include "core/foundation/message.h"
#include "core/foundation/progress.h"
#include "host/values/hostTypes.h"

class C4dMessageHandler : public sy::MessageHandler {
public:
    ~C4dMessageHandler() override = default;
    void error(const std::string& text) override;    // "Sylvo Error: " + text
    void warning(const std::string& text) override;  // "Sylvo Warning: " + text
    void info(const std::string& text) override;     // "Sylvo Info: " + text
    void debug(const std::string& text) override;    // "Sylvo Debug: " + text
    void verbatim(const std::string& text) override;  // text alone
};

class C4dProgressHandler : public sy::ProgressHandler {
public:
    ~C4dProgressHandler() override = default;
    void init(const std::string& text) override;  // ignored
    void clear() override;
    void spin() override;
    // The bar at the fraction in percent, truncated toward zero.
    void setVal(double v) override;
    // The core never sees a user break.
    bool getCancel() const override;
};

extern C4dMessageHandler c4dmsg;
extern C4dProgressHandler c4dprogress;

// Installs c4dmsg into sy::msg and c4dprogress into sy::progress; answers true.
Bool InitMessages();
