#include "support/ProbePlugin.h"

#include <gtest/gtest.h>

namespace {

using CommandDelegateTest = testing_support::ProbeAppFixture;

TEST_F(CommandDelegateTest, ResultsReachThePageUnderTheirCallbackId) {
    bootWithProbe(false);
    clearLog();
    run(R"({"call":["a","probe","answer",[]]})");
    run(R"({"call":["n","probe","nothing",[]]})");
    run(R"({"call":[null,"probe","answer",[]]})");
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u) << "a result for no callback id reaches no page";
    EXPECT_EQ(results[0].dump(), R"({"t":0,"ev":"result","id":"a","status":1,"message":"hi","keep":false})");
    EXPECT_EQ(results[1].dump(), R"({"t":0,"ev":"result","id":"n","status":0,"message":null,"keep":false})");
}

} // namespace
