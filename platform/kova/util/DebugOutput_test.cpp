/*
 * Swaps in a sink that records lines, logs two, swaps the old one back and logs a third, which
 * must not be recorded; the returned pointers prove each exchange.
 */
#include "platform/kova/util/DebugOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CString> g_lines;
void Capture(const CString& line) { g_lines.push_back(line); }

TEST(DebugOutput, LinesGoToTheSinkInForce) {
    g_lines.clear();
    const kova::DebugSink previous = kova::SetDebugSink(&Capture);
    kova::DebugOutput("first");
    kova::DebugOutput("second");
    EXPECT_EQ(kova::SetDebugSink(previous), &Capture);
    kova::DebugOutput("not captured");
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0], "first");
    EXPECT_EQ(g_lines[1], "second");
}

}  // namespace
