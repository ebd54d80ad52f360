// The page fuzzer reaches what its seeds and dictionary name: every service of the sample bundle's
// config.xml and every action of its plug-in must be called by a seed and named in the dictionary,
// so a plug-in or action added later is fuzzed from the start.

#include "support/AppFixture.h"

#include <container/Configuration.h>
#include <container/Plugin.h>
#include <container/WebViewController.h>

#include <foundation/Files.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::AppFixture;

std::string pageSeeds() {
    std::string all;
    for (auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VORSEL_FUZZ_DIR) / "corpus/page"))
        all += foundation::readFile(entry.path().string()).value_or("");
    return all;
}

class FuzzSeedsTest : public AppFixture {};

TEST_F(FuzzSeedsTest, PageSeedsCallEveryServiceAndActionOfTheSampleBundle) {
    auto seeds = pageSeeds();
    auto dictionary = foundation::readFile(std::string(VORSEL_FUZZ_DIR) + "/page.dict").value_or("");
    auto controller = container::WebViewController::current();
    ASSERT_NE(controller, nullptr);
    auto configuration = container::Configuration::main();
    auto& features = configuration->features();
    ASSERT_FALSE(features.empty());
    for (auto& feature : features) {
        auto plugin = controller->getCommandInstance(feature.service);
        ASSERT_NE(plugin, nullptr) << feature.service;
        EXPECT_NE(dictionary.find("\"\\\"" + feature.service + "\\\"\""), std::string::npos)
            << feature.service;
        for (auto& action : plugin->actionNames()) {
            auto call = "\"" + feature.service + "\",\"" + action + "\"";
            EXPECT_NE(seeds.find(call), std::string::npos) << "no seed calls " << call;
            EXPECT_NE(dictionary.find("\"\\\"" + action + "\\\"\""), std::string::npos) << action;
        }
    }
}

} // namespace
