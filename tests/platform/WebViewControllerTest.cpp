/*
 * Tests the web view controller's plugins and start page on a booted probe app. A plugin is made
 * on the first call to its service unless it loads when the view does, and it is reset on each
 * load start. A start page that cannot be read is logged while the boot still completes.
 */
#include "support/BundleCopy.h"
#include "support/ProbePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using testing_support::BundleCopy;
using testing_support::ProbePlugin;

namespace {

using WebViewControllerTest = testing_support::ProbeAppFixture;

TEST_F(WebViewControllerTest, PluginsAreMadeOnFirstCallAndResetOnEachLoadStart) {
    bootWithProbe(false);
    EXPECT_EQ(ProbePlugin::made, 0);
    run(R"({"call":["a","probe","answer",[]]})");
    run(R"({"call":["b","PROBE","answer",[]]})");
    EXPECT_EQ(ProbePlugin::made, 1) << "one instance per service, names matched without case";
    EXPECT_EQ(probe()->initialised, 1);
    run(R"({"load":"reload"})");
    run(R"({"load":"start"})");
    // Both the "reload" and the "start" load events reset the one instance, giving two resets.
    EXPECT_EQ(probe()->resets, 2);
}

TEST_F(WebViewControllerTest, OnloadPluginsAreMadeWhenTheViewLoads) {
    bootWithProbe(true);
    EXPECT_EQ(ProbePlugin::made, 1);
    EXPECT_EQ(probe()->initialised, 1);
}

TEST_F(WebViewControllerTest, StartPagesThatCannotLoadAreSaidSoInTheLogAndTheAppRuns) {
    BundleCopy longName;
    // The start page is renamed to 300 characters plus ".html", too long for one file name.
    longName.config("<content src=\"index.html\"", "<content src=\"" + std::string(300, 'p') + ".html\"");
    BundleCopy pipe;
    pipe.remove("www/index.html");
    // A pipe with no writer would hold up a plain read; the boot must still return and log that
    // the page is not a regular file.
    ASSERT_EQ(::mkfifo((pipe.path() / "www" / "index.html").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const BundleCopy& bundle;
        std::string says;
    } cases[] = {
        {"a name too long for the file system", longName, "cannot be read: File name too long"},
        {"a named pipe nobody writes to", pipe, "is not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(boot([&](device::Options& o) { o.bundle = c.bundle.path(); }));
        auto logs = events("log");
        ASSERT_EQ(logs.size(), 1u);
        auto text = logs[0]["text"].get<std::string>();
        EXPECT_NE(text.find("container: start page " + (c.bundle.path() / "www").string()),
                  std::string::npos);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(events("load").size(), 2u) << "the load starts and finishes, without the page";
    }
}

} // namespace
