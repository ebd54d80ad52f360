/*
 * Launches changed copies of the sample bundle. It checks that a bad bundle is refused with a
 * BundleError naming the file and the reason, and how an accepted bundle names its defaults file
 * and loads its start page. copyBundle makes a fresh copy, edit rewrites text in one of its files,
 * and launchError boots with the bundle and returns the error text, or an empty text when the
 * launch succeeds.
 */
#include "support/AppFixture.h"
#include "support/PropertyListFixtures.h"

#include <container/WebView.h>
#include <container/WebViewController.h>

#include <foundation/Bundle.h>
#include <foundation/Files.h>
#include <foundation/Strings.h>
#include <foundation/URLCache.h>
#include <foundation/UserDefaults.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using testing_support::AppFixture;
using testing_support::repeat;
using testing_support::TemporaryFolder;

namespace {

// Launches copies of the sample bundle that a test changed first.
class BundleTest : public AppFixture {
protected:
    std::filesystem::path copyBundle(const std::filesystem::path& to) {
        // The parent folders are made first so the recursive copy can create `to` itself.
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(testing_support::sampleBundle(), to, std::filesystem::copy_options::recursive);
        return to;
    }
    static void edit(const std::filesystem::path& file, const std::string& what, const std::string& with) {
        // value() throws when the file cannot be read, which fails the test.
        auto text = foundation::readFile(file.string()).value();
        std::ofstream(file) << foundation::replaceAll(text, what, with);
    }
    // The launch's refusal, or an empty text when it launched.
    std::string launchError(const std::filesystem::path& bundle) {
        try {
            boot([&](device::Options& o) {
                o.bundle = bundle;
                // The data folder lies inside the fixture's folder, where the victim file sits, so
                // a climbing identifier would reach it.
                o.data = m_data.path() / "data";
            });
        } catch (const foundation::BundleError& error) {
            return error.what();
        }
        return {};
    }
    std::vector<std::string> systemLogTexts() const {
        std::vector<std::string> out;
        for (auto& line : events("log"))
            out.push_back(line["text"]);
        return out;
    }
};

TEST_F(BundleTest, UnusableBundlesAreRefusedNamingTheFileAndTheReason) {
    const std::string notAnIdentifier = "Info.plist: CFBundleIdentifier is not a bundle identifier";
    // Replaces the sample's identifier element with the given XML, which may be a string or
    // another element type.
    auto identifier = [](std::string id) {
        return [id](const std::filesystem::path& bundle) {
            edit(bundle / "Info.plist", "<string>com.vorsel.app</string>", id);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;
        std::string says;
    } cases[] = {
        {"an identifier that climbs out of the data folder", identifier("<string>../../../victim</string>"),
         notAnIdentifier},
        {"an identifier with a path separator", identifier("<string>com/vorsel</string>"), notAnIdentifier},
        {"an identifier with an empty part", identifier("<string>com..vorsel</string>"), notAnIdentifier},
        {"an identifier ending in a dot", identifier("<string>com.vorsel.</string>"), notAnIdentifier},
        {"an identifier with a blank", identifier("<string>com.vorsel app</string>"), notAnIdentifier},
        {"an empty identifier", identifier("<string></string>"), notAnIdentifier},
        {"an identifier that is a number", identifier("<integer>7</integer>"), notAnIdentifier},
        {"an identifier too long for a file name",
         identifier("<string>" + std::string(240, 'b') + "</string>"), notAnIdentifier},
        {"an Info.plist nested too deep",
         [](auto& bundle) {
             // 600 nested arrays go past the 512-level limit that the error names.
             edit(bundle / "Info.plist", "<key>CFBundleName</key>",
                  "<key>deep</key>" + repeat("<array>", 600) + repeat("</array>", 600) +
                      "<key>CFBundleName</key>");
         },
         "Info.plist: nested deeper than 512 levels"},
        {"an Info.plist string holding a NUL byte",
         [](auto& bundle) {
             // The explicit length of 24 keeps the embedded NUL, which construction from a plain C
             // string would cut off.
             edit(bundle / "Info.plist", "<string>Vorsel</string>",
                  std::string("<string>Vor\0sel</string>", 24));
         },
         "Info.plist: a NUL byte at offset"},
        {"an Info.plist that is a folder",
         [](auto& bundle) {
             std::filesystem::remove(bundle / "Info.plist");
             std::filesystem::create_directory(bundle / "Info.plist");
         },
         "Info.plist: cannot be read: is a folder"},
        {"a config.xml that is a folder",
         [](auto& bundle) {
             std::filesystem::remove(bundle / "config.xml");
             std::filesystem::create_directory(bundle / "config.xml");
         },
         "config.xml: cannot be read: is a folder"},
    };
    // Where "../../../victim" points from the data folder's preferences.
    auto victim = m_data.path() / "victim.plist";
    std::ofstream(victim) << "someone else's file";
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        // Each case gets its own numbered copy, so one case's edit never reaches the next.
        auto bundle = copyBundle(folder.path() / std::to_string(++n));
        c.change(bundle);
        auto error = launchError(bundle);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // After every refusal the victim keeps its text and no .unreadable-1 file appears beside
        // it, so nothing was written outside the data folder.
        EXPECT_EQ(foundation::readFile(victim.string()), "someone else's file");
        EXPECT_FALSE(std::filesystem::exists(victim.string() + ".unreadable-1"));
    }
}

// Capital letters, digits and hyphens are accepted, and the defaults file is the identifier plus
// ".plist".
TEST_F(BundleTest, AnIdentifierOfLettersDigitsHyphensAndDotsNamesTheDefaultsFile) {
    TemporaryFolder folder;
    auto bundle = copyBundle(folder.path() / "bundle");
    edit(bundle / "Info.plist", "com.vorsel.app", "com.Vorsel-2.app");
    EXPECT_EQ(launchError(bundle), "");
    EXPECT_EQ(foundation::UserDefaults::standard().file().filename(), "com.Vorsel-2.app.plist");
}

// A relative path into a folder with a blank and a non-ASCII name still loads with no log lines.
// The page URL is the absolute index.html inside the bundle, two load events are logged, and the
// page enters the URL cache once.
TEST_F(BundleTest, APageInAFolderWithBlanksOrNonASCIINamesLoadsFromARelativeBundlePath) {
    TemporaryFolder folder;
    auto bundle = copyBundle(folder.path() / "my apps" / "应用");
    // Relative to the current directory, so the launch must resolve the path itself.
    auto relative = std::filesystem::relative(bundle);
    ASSERT_TRUE(relative.is_relative());
    EXPECT_EQ(launchError(relative), "");
    EXPECT_TRUE(systemLogTexts().empty());
    auto webView = container::WebViewController::current()->webView();
    ASSERT_TRUE(webView->url());
    EXPECT_EQ(webView->url()->path(), (bundle / "www" / "index.html").string());
    EXPECT_EQ(events("load").size(), 2u);
    EXPECT_EQ(foundation::URLCache::sharedURLCache()->cachedResponseCount(), 1u) << "the page was read";
}

} // namespace
