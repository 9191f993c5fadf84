#pragma once
// A fixture that starts and ends every test with fresh stand-in state (console, status bar,
// clock at 0, strings, failure injection), and a helper that loads the project's resources.

#include <gtest/gtest.h>

#include "host/files/resource.h"
#include "host/standin/resource.h"
#include "host/standin/standin.h"
#include "tests/support/hostPrinters.h"

class WithStandin : public ::testing::Test {
protected:
    void SetUp() override { standin::reset(); }
    void TearDown() override { standin::reset(); }

#ifdef SYLVO_SOURCE_DIR
    // The plug-in path set to the source tree and its res/strings.txt loaded.
    static bool loadProjectResources() {
        standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
        return standin::loadResources();
    }
#endif
};
