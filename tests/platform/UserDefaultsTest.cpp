/*
 * Tests the shared user defaults store against a property-list file in a fresh temporary folder.
 * Values set through the setters reach the file, and an unreadable file is moved aside under a
 * numbered ".unreadable-N" name, with only a few of the newest copies kept. A file that cannot be
 * moved aside, or a save that a load would refuse, leaves the disk untouched while the app keeps
 * its values in memory. Leftover temporaries are removed on load. UserDefaults::standard() is one
 * shared object, so each test first calls load() with its own file, and failures are checked by
 * counting DeviceLog lines.
 */
#include "support/AppFixture.h"
#include "support/PropertyListFixtures.h"

#include <foundation/DeviceLog.h>
#include <foundation/Files.h>
#include <foundation/Limits.h>
#include <foundation/UserDefaults.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace foundation;
using namespace testing_support;

namespace {

// Gives each test its own temporary folder; the defaults file inside it exists only once a save
// writes it.
class UserDefaultsTest : public testing_support::PlatformFixture {
protected:
    TemporaryFolder folder;
    std::filesystem::path file() const { return folder.path() / "defaults.plist"; }
};

TEST_F(UserDefaultsTest, ValuesSurviveAReload) {
    auto& defaults = UserDefaults::standard();
    defaults.load(file());
    defaults.setBool("guide-1.0.0", true);
    defaults.setObject("name", "Vorsel");
    // Reloading from the file shows that each setter already saved, with no call to synchronize.
    defaults.load(file());
    EXPECT_TRUE(defaults.boolForKey("guide-1.0.0"));
    EXPECT_EQ(defaults.objectForKey("name"), "Vorsel");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "written through a renamed temporary, none left behind";
    defaults.removeObjectForKey("name");
    defaults.load(file());
    EXPECT_TRUE(defaults.objectForKey("name").is_null());
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndDefaultsStartEmpty) {
    const int tooDeep = limits::kMaxNestingDepth + 1;
    // The garbage covers text that is no property list, a property list whose root is an array
    // rather than a dictionary, arrays one level past the nesting limit in both XML and binary
    // form, and a far deeper XML nesting.
    for (std::string garbage : {std::string("this is no property list"),
                                std::string("<plist><array><string>x</string></array></plist>"),
                                testing_support::xmlArrays(tooDeep), testing_support::binaryArrays(tooDeep),
                                testing_support::xmlArrays(100'000)}) {
        SCOPED_TRACE(garbage.substr(0, 60));
        // Starting each case from an empty folder keeps the copy numbered 1, so the
        // ".unreadable-1" check holds on every pass.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        std::ofstream(file()) << garbage;
        auto& defaults = UserDefaults::standard();
        defaults.load(file());
        EXPECT_TRUE(defaults.values().empty());
        auto aside = file().string() + ".unreadable-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(*readFile(aside), garbage);
        ASSERT_EQ(DeviceLog::shared().linesOf("log").size(), 1u);
        DeviceLog::shared().clear();
    }
}

TEST_F(UserDefaultsTest, WhatCannotBeKeptAsideIsLeftAsItIsAndNeverWrittenOver) {
    // The system refuses the name it would be kept under: as a read-only folder refuses it.
    auto unkeepable = folder.path() / (std::string(240, 'p') + ".plist");
    std::ofstream(unkeepable) << "garbage";
    auto aFolder = file();
    // The defaults path itself is made a folder, the second thing a load must leave in place.
    std::filesystem::create_directory(aFolder);
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string says;
    } cases[] = {
        {"an unreadable file that cannot be renamed", unkeepable,
         "could not be read (not a property list) nor kept aside (File name too long)"},
        {"a folder", aFolder, "is a folder, not a file; left as it is"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLog::shared().clear();
        auto& defaults = UserDefaults::standard();
        defaults.load(c.file);
        defaults.setBool("guide-1.0.0", true);
        // Because the file was neither read nor moved aside, the save is refused, so its unread
        // contents are never written over.
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_TRUE(defaults.boolForKey("guide-1.0.0")) << "the app runs on with its defaults in memory";
        auto logs = DeviceLog::shared().linesOf("log");
        ASSERT_EQ(logs.size(), 1u) << "said once";
        auto text = logs[0]["text"].get<std::string>();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("changes will not be saved"), std::string::npos) << text;
    }
    EXPECT_EQ(readFile(unkeepable.string()), "garbage");
    EXPECT_TRUE(std::filesystem::is_directory(aFolder));
    // Exactly two entries remain, the long-named file and the folder, so no copy or temporary was
    // left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(UserDefaultsTest, AFailedSaveIsLoggedOnce) {
    auto& defaults = UserDefaults::standard();
    // The folder "gone" does not exist and the 300-character name is too long as well, so every
    // save here fails.
    defaults.load(folder.path() / "gone" / std::string(300, 'n'));
    defaults.setObject("a", 1);
    // Each setter tries a save, so two saves fail, yet the log holds a single line.
    defaults.setObject("b", 2);
    auto logs = DeviceLog::shared().linesOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("could not be saved to"), std::string::npos);
}

// Each property-list type under its own key, and an array holding the two JSON has no type for, as
// the property-list library writes them.
const char* const kEveryTypeXML = R"(<dict>
	<key>data</key>
	<data>
	AQID
	</data>
	<key>date</key>
	<date>2020-01-02T03:04:05Z</date>
	<key>integer</key>
	<integer>-3</integer>
	<key>largest</key>
	<integer>9223372036854775807</integer>
	<key>whole real</key>
	<real>2</real>
	<key>real</key>
	<real>0.5</real>
	<key>text</key>
	<string>text</string>
	<key>list</key>
	<array>
		<data>
		AA==
		</data>
		<date>2020-01-02T03:04:05Z</date>
	</array>
</dict>)";

TEST_F(UserDefaultsTest, EntriesTheAppNeverSetAreSavedAsTheyWereRead) {
    constexpr double k2020 = 599627045; // 2020-01-02T03:04:05Z
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"XML", xmlPropertyList(kEveryTypeXML)},
        {"binary", binaryDictionary({
                       {"data", binaryData("\x01\x02\x03")},
                       {"date", binaryDate(k2020)},
                       {"integer", binaryInteger(-3)},
                       {"largest", binaryInteger(INT64_MAX)},
                       {"whole real", binaryReal(2)},
                       {"real", binaryReal(0.5)},
                       {"text", binaryString("text")},
                       {"list", binaryArray({binaryData(std::string(1, '\0')), binaryDate(k2020)})},
                   })},
    };
    // The binary case carries the same values as kEveryTypeXML, so both must be saved as the same
    // XML text.
    auto expected = std::string(kEveryTypeXML);
    // The key the app sets is expected just before the closing tag, after every entry that was
    // read; those entries keep their order, types and spelling.
    expected.insert(expected.rfind("</dict>"), "\t<key>1.0.0</key>\n\t<true/>\n");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file()) << c.file;
        auto& defaults = UserDefaults::standard();
        defaults.load(file());
        defaults.setBool("1.0.0", true);
        auto saved = readFile(file().string());
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find(expected), std::string::npos) << *saved;
        defaults.load(file());
        // Read back as JSON values, data comes out as its base64 text and a date as its ISO 8601
        // text.
        EXPECT_EQ(defaults.objectForKey("data"), "AQID");
        EXPECT_EQ(defaults.objectForKey("date"), "2020-01-02T03:04:05Z");
        // The whole real 2 stays a floating-point number rather than becoming the integer 2, so it
        // is saved again as a real.
        EXPECT_TRUE(defaults.objectForKey("whole real").is_number_float());
        EXPECT_TRUE(DeviceLog::shared().linesOf("log").empty());
    }
}

// The app's own values can make a file a load would set aside: such a save is not made.
TEST_F(UserDefaultsTest, ASaveALoadWouldRefuseIsNotMade) {
    // Wrapping an empty array kMaxNestingDepth times gives kMaxNestingDepth + 1 levels of arrays,
    // one past the limit.
    Value tooDeep = Value::array();
    for (int i = 0; i < limits::kMaxNestingDepth; ++i)
        tooDeep = Value::array({tooDeep});
    // The key alone is kMaxReadBytes long, so the written file, markup included, passes the read
    // limit; the deep value fails the nesting check instead.
    struct Case {
        const char* name;
        std::string key;
        Value value;
        std::string says;
    } cases[] = {
        {"a key past the size limit once written", std::string(limits::kMaxReadBytes, 'v'), true,
         "(larger than 33554432 bytes)"},
        {"a value nested past the limit", "deep", tooDeep, "(nested deeper than 512 levels)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLog::shared().clear();
        std::ofstream(file()) << xmlPropertyList("<dict><key>kept</key><integer>1</integer></dict>");
        auto before = readFile(file().string());
        auto& defaults = UserDefaults::standard();
        defaults.load(file());
        defaults.setObject(c.key, c.value);
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(readFile(file().string()), before);
        EXPECT_EQ(defaults.objectForKey(c.key), c.value) << "the app runs on with its defaults in memory";
        auto logs = DeviceLog::shared().linesOf("log");
        ASSERT_EQ(logs.size(), 1u) << "said once";
        auto text = logs[0]["text"].get<std::string>();
        EXPECT_NE(text.find("not saved to " + file().string() + ": a load would refuse the file " + c.says),
                  std::string::npos)
            << text.substr(0, 300);
        defaults.removeObjectForKey(c.key);
        // With the offending key removed, the values in memory are loadable again, so the next
        // save goes through.
        EXPECT_TRUE(defaults.synchronize()) << "what a load takes is saved again";
    }
}

// A file found unreadable launch after launch is kept aside each time: only the newest few stay.
TEST_F(UserDefaultsTest, CopiesKeptAsideAreTheNewestFew) {
    constexpr std::size_t MiB = 1 << 20;
    struct Copy {
        std::string suffix;
        std::size_t bytes; // sparse, no blocks on disk
    };
    // "at most three" keeps copies 3 and 4 and the new 5. "within the bytes" drops copy 2's 50 MiB
    // and everything older, leaving 3 and the new 4. "the newest whatever its size" keeps only the
    // new copy, even past kMaxUnreadableCopiesBytes. The new copy takes the number after 7,
    // ignoring the gap before it. Suffixes that are not a plain number are neither counted nor
    // removed.
    struct Case {
        const char* name;
        std::vector<Copy> earlier;
        std::size_t unreadable;
        std::vector<std::string> left; // the suffixes beside the file afterwards, sorted
    } cases[] = {
        {"the first", {}, 10, {".unreadable-1"}},
        {"at most three",
         {{".unreadable-1", 10}, {".unreadable-2", 10}, {".unreadable-3", 10}, {".unreadable-4", 10}},
         10,
         {".unreadable-3", ".unreadable-4", ".unreadable-5"}},
        {"within the bytes",
         {{".unreadable-1", 10}, {".unreadable-2", 50 * MiB}, {".unreadable-3", 20 * MiB}},
         10,
         {".unreadable-3", ".unreadable-4"}},
        {"the newest whatever its size",
         {{".unreadable-1", 10}},
         limits::kMaxUnreadableCopiesBytes + 1,
         {".unreadable-2"}},
        {"numbered after the last, gaps and all",
         {{".unreadable-7", 10}},
         10,
         {".unreadable-7", ".unreadable-8"}},
        {"other names left alone",
         {{".unreadable-x", 10}, {".unreadable-", 10}, {".unreadable-1.bak", 10}},
         10,
         {".unreadable-", ".unreadable-1", ".unreadable-1.bak", ".unreadable-x"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto sized = [](const std::filesystem::path& path, std::size_t bytes) {
            std::ofstream(path) << "x";
            std::filesystem::resize_file(path, bytes);
        };
        for (auto& copy : c.earlier)
            sized(file().string() + copy.suffix, copy.bytes);
        // The current file, an "x" padded with zero bytes, is no property list, so the load must
        // move it aside.
        sized(file(), c.unreadable);
        UserDefaults::standard().load(file());
        std::vector<std::string> left;
        for (auto& entry : std::filesystem::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string().substr(file().filename().string().size()));
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(UserDefaultsTest, ALoadClearsWhatAKilledSaveLeftBehind) {
    // The ".tmp-" name matches what an interrupted save leaves; with no defaults file present
    // either, the load must leave the folder empty.
    std::ofstream(file().string() + ".tmp-Ab12Cd") << "half a file";
    UserDefaults::standard().load(file());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
