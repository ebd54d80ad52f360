/*
 * Loads config.xml files written to a temporary folder and checks the parsed start page,
 * preferences and features. It also checks that broken files raise a BundleError naming both
 * config.xml and the reason.
 */
#include "support/AppFixture.h"

#include <container/Configuration.h>

#include <foundation/Bundle.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using testing_support::TemporaryFolder;

namespace {

TEST(ConfigurationTest, ReadsStartPagePreferencesAndFeatures) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "config.xml") << R"(<widget><content src="main.html"/>
        <preference name="FadeSplashScreen" value="false"/>
        <feature name="StatusBar"><param name="class" value="StatusBarPlugin"/><param name="onload" value="true"/></feature>
        <feature name="kf"><param name="class" value="kf"/></feature></widget>)";
    auto config = container::Configuration::load(folder.path() / "config.xml");
    EXPECT_EQ(config.startPage(), "main.html");
    // Preference names are looked up regardless of case: FadeSplashScreen is read as
    // fadesplashscreen.
    EXPECT_EQ(config.settings().boolean("fadesplashscreen"), false);
    ASSERT_EQ(config.features().size(), 2u);
    EXPECT_EQ(config.feature("StatusBar")->className, "StatusBarPlugin");
    EXPECT_TRUE(config.feature("StatusBar")->onload);
    // onload is false when its param is absent.
    EXPECT_FALSE(config.feature("kf")->onload);
}

TEST(ConfigurationTest, BrokenFilesAreRefusedNamingTheReason) {
    TemporaryFolder folder;
    auto file = folder.path() / "config.xml";
    // A missing file is refused as well.
    EXPECT_THROW(container::Configuration::load(file), foundation::BundleError);
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"<widget><preference name='x'", "not valid XML"},
        {"<other/>", "no <widget>"},
        {"<widget><feature name='kf'/></widget>", "\"class\" param"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same file; the temporary ofstream closes, flushing the text,
        // before load reads it.
        std::ofstream(file) << c.text;
        try {
            container::Configuration::load(file);
            // Reached only if load accepted the broken text.
            ADD_FAILURE() << "accepted";
        } catch (const foundation::BundleError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("config.xml"), std::string::npos);
        }
    }
}

} // namespace
