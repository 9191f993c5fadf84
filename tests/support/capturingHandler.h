/*
 * Records messages and progress calls in plain vectors that a test can read afterwards.
 * WithMessages installs its CapturingHandler in sy::msg before each test and releases it
 * afterwards; a CapturingProgress is not installed by it.
 */
#pragma once
// Handlers for the core's sinks that keep what they receive, for tests to inspect,
// and a fixture that installs them for the length of one test.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/foundation/message.h"
#include "core/foundation/progress.h"

struct CapturingHandler : sy::MessageHandler {
    void error(const std::string& text) override { errors.push_back(text); }
    void warning(const std::string& text) override { warnings.push_back(text); }
    void info(const std::string& text) override { infos.push_back(text); }
    void debug(const std::string& text) override { debugs.push_back(text); }
    void verbatim(const std::string& text) override { verbatims.push_back(text); }

    bool empty() const {
        return errors.empty() && warnings.empty() && infos.empty() && debugs.empty() && verbatims.empty();
    }
    // Assigning a fresh object empties all five lists at once, and the handler keeps its address,
    // so it can stay installed.
    void clear() { *this = CapturingHandler(); }

    std::vector<std::string> errors, warnings, infos, debugs, verbatims;
};

struct CapturingProgress : sy::ProgressHandler {
    void init(const std::string& title) override { events.push_back("init " + title); }
    // Unlike CapturingHandler::clear, this logs the call and empties nothing.
    void clear() override { events.push_back("clear"); }
    void spin() override { events.push_back("spin"); }
    // Values go to their own list, so their order relative to the events is not kept.
    void setVal(double value) override { values.push_back(value); }
    bool getCancel() const override { return cancel; }

    std::vector<std::string> events;
    std::vector<double> values;
    bool cancel = false;
};

// A derived fixture with its own SetUp or TearDown must call these.
class WithMessages : public ::testing::Test {
protected:
    void SetUp() override { sy::msg.setHandler(&_captured); }
    void TearDown() override { sy::msg.freeHandler(); }  // never leave it dangling
    CapturingHandler _captured;
};
