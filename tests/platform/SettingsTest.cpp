#include "support/AppFixture.h"

#include <container/CallRecord.h>
#include <container/CommandDelegate.h>
#include <container/CommandQueue.h>
#include <container/Configuration.h>
#include <container/Plugin.h>
#include <container/ResultRecord.h>
#include <container/Settings.h>
#include <container/WebViewController.h>

#include <foundation/Bundle.h>
#include <foundation/ClassRegistry.h>
#include <foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <fstream>

using container::Settings;
using testing_support::AppFixture;
using testing_support::TemporaryFolder;

namespace {

TEST(SettingsTest, BooleanTexts) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true}, {"yes", true},   {"1", true},    {"YES", true},  {"T", true},
        {"  y", true},  {"+0001", true}, {"-5", true},   {"007", true},  {"false", false},
        {"no", false},  {"0", false},    {"", false},    {"   ", false}, {"000", false},
        {"-0", false},  {"x1", false},   {"0x1", false}, {"on", false},  {" +true", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Settings::readBoolean(c.text), c.expected);
    }
}

TEST(SettingsTest, NumberTexts) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"3000", 3000}, {" 29.5", 29.5}, {"2", 2}, {"12px", 12},  {"-4", -4}, {"+.5", 0.5}, {"1.", 1},
        {"abc", 0},     {"", 0},         {".", 0}, {"1e3", 1000}, {"1e", 1},  {"0x10", 0},  {"3.5.1", 3.5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_DOUBLE_EQ(Settings::readNumber(c.text), c.expected);
    }
}

TEST(SettingsTest, NamesAreLookedUpLowerCased) {
    Settings settings;
    settings.set("SplashScreenDelay", "2500");
    EXPECT_EQ(settings.text("splashscreendelay"), "2500");
    EXPECT_EQ(settings.number("SPLASHSCREENDELAY"), 2500);
    EXPECT_FALSE(settings.boolean("FadeSplashScreen"));
}

TEST(ConfigurationTest, ReadsStartPagePreferencesAndFeatures) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "config.xml") << R"(<widget><content src="main.html"/>
        <preference name="FadeSplashScreen" value="false"/>
        <feature name="StatusBar"><param name="class" value="StatusBarPlugin"/><param name="onload" value="true"/></feature>
        <feature name="kf"><param name="class" value="kf"/></feature></widget>)";
    auto config = container::Configuration::load(folder.path() / "config.xml");
    EXPECT_EQ(config.startPage(), "main.html");
    EXPECT_EQ(config.settings().boolean("fadesplashscreen"), false);
    ASSERT_EQ(config.features().size(), 2u);
    EXPECT_EQ(config.feature("StatusBar")->className, "StatusBarPlugin");
    EXPECT_TRUE(config.feature("StatusBar")->onload);
    EXPECT_FALSE(config.feature("kf")->onload);
}

TEST(ConfigurationTest, BrokenFilesAreRefusedNamingTheReason) {
    TemporaryFolder folder;
    auto file = folder.path() / "config.xml";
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
        std::ofstream(file) << c.text;
        try {
            container::Configuration::load(file);
            ADD_FAILURE() << "accepted";
        } catch (const foundation::BundleError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("config.xml"), std::string::npos);
        }
    }
}

// A plug-in that counts its hooks and answers with whatever a test asks.
class ProbePlugin : public container::Plugin {
public:
    static inline int made = 0;
    int initialised = 0, resets = 0;
    ProbePlugin() {
        ++made;
        addAction("answer", &ProbePlugin::answer);
        addAction("nothing", &ProbePlugin::nothing);
    }
    void pluginInitialize() override { ++initialised; }
    void onReset() override { ++resets; }
    void answer(const container::CallRecordPtr& command) {
        commandDelegate()->sendPluginResult(
            container::ResultRecord::withStatus(container::ResultRecord::OK, "hi"), command->callbackId());
    }
    void nothing(const container::CallRecordPtr& command) {
        commandDelegate()->sendPluginResult(nullptr, command->callbackId());
    }
};

class ContainerTest : public AppFixture {
protected:
    void SetUp() override {
        foundation::ClassRegistry::shared().registerClass<ProbePlugin>("ProbePlugin");
        ProbePlugin::made = 0;
        AppFixture::SetUp();
    }
    // Boots a copy of the sample bundle whose config.xml also maps "probe" to ProbePlugin.
    void bootWithProbe(bool onload) {
        std::filesystem::copy(testing_support::sampleBundle(), copy.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        auto text = *foundation::readFile((copy.path() / "config.xml").string());
        auto at = text.find("</widget>");
        text.insert(at, std::string("<feature name=\"probe\"><param name=\"class\" value=\"ProbePlugin\"/>") +
                            (onload ? "<param name=\"onload\" value=\"true\"/>" : "") + "</feature>");
        std::ofstream(copy.path() / "config.xml") << text;
        boot([&](device::Options& o) { o.bundle = copy.path(); });
    }
    std::shared_ptr<ProbePlugin> probe() {
        return std::dynamic_pointer_cast<ProbePlugin>(
            container::WebViewController::current()->getCommandInstance("probe"));
    }
    TemporaryFolder copy;
};

TEST_F(ContainerTest, UnknownServiceOrActionAnswersErrorNamingIt) {
    bootWithProbe(false);
    clearLog();
    run(R"({"call":["c1","NoSuchService","go",[]]})");
    run(R"({"call":["c2","probe","noSuchAction",[]]})");
    auto results = events("result");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["status"], 9);
    EXPECT_EQ(results[0]["message"], "unknown service: NoSuchService");
    EXPECT_EQ(results[1]["status"], 9);
    EXPECT_EQ(results[1]["message"], "unknown action: probe.noSuchAction");
}

TEST_F(ContainerTest, CommandDelegateAnswers) {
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

TEST_F(ContainerTest, PluginsAreMadeOnFirstCallAndResetOnEachLoadStart) {
    bootWithProbe(false);
    EXPECT_EQ(ProbePlugin::made, 0);
    run(R"({"call":["a","probe","answer",[]]})");
    run(R"({"call":["b","PROBE","answer",[]]})");
    EXPECT_EQ(ProbePlugin::made, 1) << "one instance per service, names matched without case";
    EXPECT_EQ(probe()->initialised, 1);
    run(R"({"load":"reload"})");
    run(R"({"load":"start"})");
    EXPECT_EQ(probe()->resets, 2);
}

TEST_F(ContainerTest, OnloadPluginsAreMadeWhenTheViewLoads) {
    bootWithProbe(true);
    EXPECT_EQ(ProbePlugin::made, 1);
    EXPECT_EQ(probe()->initialised, 1);
}

} // namespace
