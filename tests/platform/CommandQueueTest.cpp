/*
 * Checks that a call naming an unknown service or action answers its callback with status 9 and a
 * message naming what was not found.
 */
#include "support/ProbePlugin.h"

#include <gtest/gtest.h>

namespace {

using CommandQueueTest = testing_support::ProbeAppFixture;

TEST_F(CommandQueueTest, AnUnknownServiceOrActionAnswersAnErrorNamingIt) {
    bootWithProbe(false);
    clearLog();
    run(R"({"call":["c1","NoSuchService","go",[]]})");
    run(R"({"call":["c2","probe","noSuchAction",[]]})");
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["status"], 9);
    EXPECT_EQ(results[0]["message"], "unknown service: NoSuchService");
    EXPECT_EQ(results[1]["status"], 9);
    // An unknown action is named as service.action.
    EXPECT_EQ(results[1]["message"], "unknown action: probe.noSuchAction");
}

} // namespace
