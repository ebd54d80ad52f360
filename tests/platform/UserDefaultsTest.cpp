#include "support/AppFixture.h"
#include "support/PropertyListFixtures.h"

#include <foundation/Data.h>
#include <foundation/DeviceLog.h>
#include <foundation/Limits.h>
#include <foundation/MainQueue.h>
#include <foundation/NotificationCenter.h>
#include <foundation/Object.h>
#include <foundation/PropertyList.h>
#include <foundation/Sandbox.h>
#include <foundation/Strings.h>
#include <foundation/URL.h>
#include <foundation/URLCache.h>
#include <foundation/UserDefaults.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace foundation;
using testing_support::TemporaryFolder;

namespace {

class Probe : public Object {
public:
    std::vector<std::string> seen;
    void observeValueForKeyPath(const std::string& keyPath, Object&, const KeyValueChange&, void*) override {
        seen.push_back(keyPath);
    }
    void announce(const std::string& key) { didChangeValueForKey(key); }
};

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::shared().reset();
        NotificationCenter::defaultCenter().reset();
        DeviceLog::shared().setOutput(nullptr);
        DeviceLog::shared().clear();
    }
};

TEST_F(FoundationTest, MainQueueRunsByDueTimeThenByQueueOrder) {
    auto& queue = MainQueue::shared();
    std::vector<std::string> order;
    queue.afterSeconds(1, [&] { order.push_back("b@1"); });
    queue.async([&] {
        order.push_back("a@0");
        queue.async([&] { order.push_back("c@0, queued while running"); });
    });
    queue.afterSeconds(1, [&] { order.push_back("d@1"); });
    queue.afterSeconds(5, [&] { order.push_back("e@5"); });

    queue.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"a@0", "c@0, queued while running"}));
    queue.advance(MainQueue::kSecond);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], "b@1");
    EXPECT_EQ(order[3], "d@1");
    EXPECT_DOUBLE_EQ(queue.nowSeconds(), 1);
    EXPECT_FALSE(queue.runUntilIdle(2 * MainQueue::kSecond)) << "the item at 5 s lies past the limit";
    EXPECT_TRUE(queue.runUntilIdle(10 * MainQueue::kSecond));
    EXPECT_EQ(order.back(), "e@5");
}

TEST_F(FoundationTest, MainQueueKeepsManyItemsInTimeOrderAndQueueOrderWithinATime) {
    auto& queue = MainQueue::shared();
    struct Ran {
        int due;
        int queued;
        bool operator==(const Ran&) const = default;
    };
    std::vector<Ran> ran, expected;
    // Due times out of order, most of them shared by several items.
    for (int i = 0; i < 200; ++i) {
        int due = (i * 37) % 11;
        queue.after(due * MainQueue::kSecond, [&ran, due, i] { ran.push_back({due, i}); });
        expected.push_back({due, i});
    }
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.due < b.due; });
    queue.advance(5 * MainQueue::kSecond);
    queue.async([&ran] { ran.push_back({5, 1000}); }); // now due, behind those already due at 5 s
    EXPECT_TRUE(queue.runUntilIdle(10 * MainQueue::kSecond));
    auto firstAfter5 = std::find_if(expected.begin(), expected.end(), [](auto& r) { return r.due > 5; });
    expected.insert(firstAfter5, Ran{5, 1000});
    EXPECT_EQ(ran, expected);
}

TEST_F(FoundationTest, MainQueueClockStopsAtItsEndInsteadOfWrapping) {
    auto& queue = MainQueue::shared();
    const auto end = std::numeric_limits<MainQueue::Nanoseconds>::max();
    bool farAway = false, never = false;
    queue.afterSeconds(1e300, [&] { farAway = true; });
    queue.after(end, [&] { never = true; });
    queue.runDue();
    EXPECT_FALSE(farAway) << "a huge delay is not taken as none";
    queue.advance(5'000'000'000 * MainQueue::kSecond);
    EXPECT_FALSE(farAway);
    queue.advance(5'000'000'000 * MainQueue::kSecond); // past the end: 10^19 ns do not fit
    EXPECT_EQ(queue.now(), end);
    EXPECT_TRUE(farAway);
    EXPECT_TRUE(never) << "what falls due at the end of time runs once time got there";
    queue.advance(end);
    EXPECT_EQ(queue.now(), end);
    EXPECT_TRUE(queue.runUntilIdle(end));
}

TEST_F(FoundationTest, DeviceLogLeavesFlushingToTheDevice) {
    struct CountingBuffer : std::stringbuf {
        int syncs = 0;
        int sync() override {
            ++syncs;
            return std::stringbuf::sync();
        }
    } buffer;
    std::ostream out(&buffer);
    DeviceLog::shared().setOutput(&out);
    for (int i = 0; i < 3; ++i)
        systemLog("line");
    DeviceLog::shared().setOutput(nullptr);
    EXPECT_EQ(buffer.syncs, 0);
    auto text = buffer.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(FoundationTest, NotificationObserversRemovedDuringAPostAreNotTold) {
    auto& center = NotificationCenter::defaultCenter();
    auto first = std::make_shared<Probe>();
    auto second = std::make_shared<Probe>();
    int secondCalls = 0;
    center.addObserver(first, "n", [&](const Notification&) { center.removeObserver(second.get()); });
    center.addObserver(second, "n", [&](const Notification&) { ++secondCalls; });
    center.post("n");
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(FoundationTest, NotificationObserversAreHeldWeakly) {
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        auto owner = std::make_shared<Probe>();
        center.addObserver(owner, "n", [&](const Notification& note) { calls += note.object.get<int>(); });
        center.post("n", 1);
    }
    center.post("n", 10);
    EXPECT_EQ(calls, 1);
}

TEST_F(FoundationTest, KeyValueObserversAreToldUntilRemoved) {
    auto subject = std::make_shared<Probe>();
    auto observer = std::make_shared<Probe>();
    subject->addObserver(observer, "frame");
    subject->addObserver(observer, "bounds");
    subject->announce("frame");
    subject->announce("bounds");
    subject->announce("alpha");
    subject->removeObserver(observer.get(), "frame");
    subject->announce("frame");
    EXPECT_EQ(observer->seen, (std::vector<std::string>{"frame", "bounds"}));
    EXPECT_FALSE(subject->hasObserver(observer.get(), "frame"));
    EXPECT_TRUE(subject->hasObserver(observer.get(), "bounds"));
}

TEST_F(FoundationTest, KeyValueObserverThatDiedIsForgotten) {
    auto subject = std::make_shared<Probe>();
    {
        auto observer = std::make_shared<Probe>();
        subject->addObserver(observer, "frame");
    }
    subject->announce("frame"); // must not touch the dead observer
    SUCCEED();
}

TEST_F(FoundationTest, AttachedValuesAreKeptPerKeyAndReplaced) {
    static const char keyA = 0, keyB = 0;
    auto object = std::make_shared<Probe>();
    EXPECT_EQ(object->attachedValue(&keyA), nullptr);
    object->setAttachedValue(&keyA, std::make_shared<int>(1));
    object->setAttachedValue(&keyB, true);
    object->setAttachedValue(&keyA, std::make_shared<int>(2));
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(*object->attachedValue(&keyA)), 2);
    EXPECT_TRUE(std::any_cast<bool>(*object->attachedValue(&keyB)));
    object->setAttachedValue(&keyB, std::any{});
    EXPECT_EQ(object->attachedValue(&keyB), nullptr);
}

TEST_F(FoundationTest, NumericCompareOrdersDigitRunsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"10.3", "7.0", 1}, {"6.1", "7.0", -1}, {"7.0", "7.0", 0},   {"7.0.1", "7.0", 1},
        {"7", "7.0", -1},   {"07.0", "7.0", 0}, {"8.0", "10.0", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compare(c.a, c.b, kNumericSearch), c.expected);
    }
    EXPECT_EQ(compare("10.3", "7.0"), -1) << "without the option, texts compare character by character";
}

TEST_F(FoundationTest, DeletingThePathExtensionTouchesOnlyTheLastComponent) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"LaunchImage.png", "LaunchImage"},
        {"LaunchImage", "LaunchImage"},
        {"a/b.c/d.png", "a/b.c/d"},
        {"a/b.c/d", "a/b.c/d"},
        {"scratch..tiff", "scratch."},
        {".png", ".png"},
        {"dir/.hidden", "dir/.hidden"},
        {"bundle.app/", "bundle"},
        {"/", "/"},
        {"", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(stringByDeletingPathExtension(c.path), c.expected);
    }
}

TEST_F(FoundationTest, DataDescriptionGroupsFourBytes) {
    auto data = Data::fromHex("0A0b0c0d0e");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->description(), "<0a0b0c0d 0e>");
    EXPECT_FALSE(Data::fromHex("abc"));
    EXPECT_FALSE(Data::fromHex("zz"));
}

TEST_F(FoundationTest, URLsAreRefusedWhenMalformed) {
    for (const char* bad : {"", "has blank", "bad%zzescape", "quote\"d"})
        EXPECT_FALSE(URL::withString(bad)) << bad;
    auto url = URL::withString("File:///tmp/a%20b.png?x#y");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    EXPECT_EQ(url->path(), "/tmp/a b.png");
    EXPECT_EQ(URL::withString("wx123://pay?x=1")->scheme(), "wx123");
}

class UserDefaultsTest : public FoundationTest {
protected:
    TemporaryFolder folder;
    std::filesystem::path file() const { return folder.path() / "defaults.plist"; }
};

TEST_F(UserDefaultsTest, ValuesSurviveAReload) {
    auto& defaults = UserDefaults::standard();
    defaults.load(file());
    defaults.setBool("guide-1.0.0", true);
    defaults.setObject("name", "Vorsel");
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
    for (std::string garbage : {std::string("this is no property list"),
                                std::string("<plist><array><string>x</string></array></plist>"),
                                testing_support::xmlArrays(tooDeep), testing_support::binaryArrays(tooDeep),
                                testing_support::xmlArrays(100'000)}) {
        SCOPED_TRACE(garbage.substr(0, 60));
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(UserDefaultsTest, AFailedSaveIsLoggedOnce) {
    auto& defaults = UserDefaults::standard();
    defaults.load(folder.path() / "gone" / std::string(300, 'n'));
    defaults.setObject("a", 1);
    defaults.setObject("b", 2);
    auto logs = DeviceLog::shared().linesOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("could not be saved to"), std::string::npos);
}

TEST_F(FoundationTest, URLCacheFolderIsEmptiedByRemovingAllResponses) {
    TemporaryFolder folder;
    Sandbox::setRoot(folder.path());
    URLCache cache(8 << 20, 32 << 20, "nsurlcache");
    EXPECT_EQ(cache.folder(), folder.path() / "Library" / "Caches" / "nsurlcache");
    cache.storeCachedResponse("file:///a", "A");
    cache.storeCachedResponse("file:///b", "B");
    EXPECT_EQ(cache.cachedResponseCount(), 2u);
    cache.removeAllCachedResponses();
    EXPECT_EQ(cache.cachedResponseCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(cache.folder()));
}

TEST_F(FoundationTest, PropertyListsRoundTrip) {
    Value value = {{"text", "中文"}, {"n", -3}, {"yes", true}, {"list", {1, "two"}}, {"real", 1.5}};
    auto parsed = parsePropertyList(writePropertyListXML(value));
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(*parsed.value, value);
    EXPECT_FALSE(parsePropertyList("").value);
}

} // namespace
