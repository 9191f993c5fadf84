#pragma once
// A fixture for tests that evaluate: fresh stand-in state, the shared status-bar feedback the
// generators report to, and a document to put objects in.

#include <gtest/gtest.h>

#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/evaluation.h"
#include "tests/support/standinFixture.h"

class WithDocument : public WithStandin {
protected:
    void SetUp() override {
        WithStandin::SetUp();
        updateFeedback = &feedback;
        doc = BaseDocument::Alloc();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        BaseDocument::Free(doc);
        updateFeedback = nullptr;
        WithStandin::TearDown();
    }

    SylvoUpdateFeedback feedback;
    BaseDocument* doc = nullptr;
};
