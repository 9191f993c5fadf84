/*
 * Checks that a fresh document starts at time 0/1 and 30 frames per second, and that a time keeps
 * float numerator and denominator, so 36 over 24 reads as 1.5.
 */
#include <gtest/gtest.h>

#include "host/nodes/baseDocument.h"
#include "tests/support/standinFixture.h"

TEST(HostDocumentTime, TimeIsAFractionInFloats) {
    BaseDocument* doc = BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTime().GetNumerator(), 0.0f);
    EXPECT_EQ(doc->GetTime().GetDenominator(), 1.0f);
    EXPECT_EQ(doc->GetFps(), 30);
    doc->SetTime(BaseTime(36.0f, 24.0f));
    doc->SetFps(24);
    EXPECT_EQ(doc->GetTime().Get(), 1.5f);
    EXPECT_EQ(doc->GetFps(), 24);
    EXPECT_EQ(BaseTime(5.0f, 0.0f).Get(), 0.0f);  // no denominator: no time
    BaseDocument::Free(doc);
}
