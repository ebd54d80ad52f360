/*
 * Unit tests for the foundation layer: the main queue on a simulated clock, notification and
 * key-value observers, per-object attached values, string and path helpers, hex data, URL parsing,
 * user defaults persistence, the URL cache folder and property lists. The main queue, default
 * notification center and device log are singletons that carry state between tests, so the fixture
 * resets them before each test. UserDefaultsTest adds a temporary folder that holds the defaults
 * file.
 */
#include "support/AppFixture.h"

#include <foundation/Data.h>
#include <foundation/DeviceLog.h>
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

#include <fstream>
#include <string>
#include <vector>

using namespace foundation;
using testing_support::TemporaryFolder;

namespace {

// Probe records, in order, every key path it is told about. Its announce method lets a test fire
// didChangeValueForKey from outside the object. It serves as subject, observer and notification
// owner.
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
    // The device log's output is set to null and the log is cleared, so tests that count log lines
    // start from zero.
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
    // Items b and d are both due at 1 s and are queued in that order, while e is due at 5 s.
    queue.afterSeconds(1, [&] { order.push_back("b@1"); });
    queue.async([&] {
        order.push_back("a@0");
        // Item c is queued while a runs and is expected to run in the same runDue call, so runDue
        // keeps draining until nothing due is left.
        queue.async([&] { order.push_back("c@0, queued while running"); });
    });
    queue.afterSeconds(1, [&] { order.push_back("d@1"); });
    queue.afterSeconds(5, [&] { order.push_back("e@5"); });

    queue.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"a@0", "c@0, queued while running"}));
    // Advancing one second runs b and then d in queue order, and leaves the clock at 1 s.
    queue.advance(MainQueue::kSecond);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], "b@1");
    EXPECT_EQ(order[3], "d@1");
    EXPECT_DOUBLE_EQ(queue.nowSeconds(), 1);
    // With a 2 s limit, e at 5 s stays pending and the call returns false. With a 10 s limit, e
    // runs and the call returns true.
    EXPECT_FALSE(queue.runUntilIdle(2 * MainQueue::kSecond)) << "the item at 5 s lies past the limit";
    EXPECT_TRUE(queue.runUntilIdle(10 * MainQueue::kSecond));
    EXPECT_EQ(order.back(), "e@5");
}

TEST_F(FoundationTest, NotificationObserversRemovedDuringAPostAreNotTold) {
    auto& center = NotificationCenter::defaultCenter();
    auto first = std::make_shared<Probe>();
    auto second = std::make_shared<Probe>();
    int secondCalls = 0;
    // The first callback removes second during the post, and second is expected not to be called
    // even though it was registered when the post began.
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
        // The owner is the only strong reference, so it dies at the end of the block. The post of
        // 10 must then reach no callback, which leaves calls at 1.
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
    // Removal is per key path, so bounds stays observed. The announcement for alpha was never
    // observed and is not recorded, which leaves seen as frame, bounds.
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
    // The test passes simply by reaching this point after announcing to an observer that has
    // already been destroyed.
    SUCCEED();
}

TEST_F(FoundationTest, AttachedValuesAreKeptPerKeyAndReplaced) {
    // The keys are the addresses of two statics, so keyA and keyB are distinct keys even though
    // they hold the same value.
    static const char keyA = 0, keyB = 0;
    auto object = std::make_shared<Probe>();
    EXPECT_EQ(object->attachedValue(&keyA), nullptr);
    object->setAttachedValue(&keyA, std::make_shared<int>(1));
    object->setAttachedValue(&keyB, true);
    // Setting keyA again replaces the value 1 with 2, rather than adding a second entry.
    object->setAttachedValue(&keyA, std::make_shared<int>(2));
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(*object->attachedValue(&keyA)), 2);
    EXPECT_TRUE(std::any_cast<bool>(*object->attachedValue(&keyB)));
    // Storing an empty std::any removes the entry, so attachedValue returns null again.
    object->setAttachedValue(&keyB, std::any{});
    EXPECT_EQ(object->attachedValue(&keyB), nullptr);
}

TEST_F(FoundationTest, NumericCompareOrdersDigitRunsByValue) {
    // With kNumericSearch, digit runs compare by value. For example, 10 beats 7 in "10.3" vs
    // "7.0", giving 1. "07.0" equals "7.0", and "7" sorts before "7.0", giving -1.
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
    // Plain comparison sees '1' < '7' at the first character, so "10.3" sorts before "7.0".
    EXPECT_EQ(compare("10.3", "7.0"), -1) << "without the option, texts compare character by character";
}

TEST_F(FoundationTest, DeletingThePathExtensionTouchesOnlyTheLastComponent) {
    // Only the last component loses its extension: "a/b.c/d" keeps "b.c", and "scratch..tiff"
    // loses only ".tiff". A name that is just a leading dot and a word stays whole, and a trailing
    // slash is dropped, so "bundle.app/" becomes "bundle".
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
    // Hex input may mix cases. The description prints lowercase with a space after every four
    // bytes.
    auto data = Data::fromHex("0A0b0c0d0e");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->description(), "<0a0b0c0d 0e>");
    // An odd count of digits and non-hex characters are both refused.
    EXPECT_FALSE(Data::fromHex("abc"));
    EXPECT_FALSE(Data::fromHex("zz"));
}

TEST_F(FoundationTest, URLsAreRefusedWhenMalformed) {
    for (const char* bad : {"", "has blank", "bad%zzescape", "quote\"d"})
        EXPECT_FALSE(URL::withString(bad)) << bad;
    // The scheme matches case-insensitively ("File"), and path() decodes %20 and leaves out the
    // query and fragment.
    auto url = URL::withString("File:///tmp/a%20b.png?x#y");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    EXPECT_EQ(url->path(), "/tmp/a b.png");
    EXPECT_EQ(URL::withString("wx123://pay?x=1")->scheme(), "wx123");
}

class UserDefaultsTest : public FoundationTest {
protected:
    TemporaryFolder folder;
    // Each test gets its own defaults.plist inside a fresh temporary folder.
    std::filesystem::path file() const { return folder.path() / "defaults.plist"; }
};

TEST_F(UserDefaultsTest, ValuesSurviveAReload) {
    auto& defaults = UserDefaults::standard();
    defaults.load(file());
    defaults.setBool("guide-1.0.0", true);
    defaults.setObject("name", "Vorsel");
    // Reloading from the file shows that each setter has already written to disk before it
    // returns.
    defaults.load(file());
    EXPECT_TRUE(defaults.boolForKey("guide-1.0.0"));
    EXPECT_EQ(defaults.objectForKey("name"), "Vorsel");
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp")) << "written through a renamed temporary";
    defaults.removeObjectForKey("name");
    defaults.load(file());
    // After a reload, a removed key reads back as null.
    EXPECT_TRUE(defaults.objectForKey("name").is_null());
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndDefaultsStartEmpty) {
    for (std::string garbage :
         {"this is no property list", "<plist><array><string>x</string></array></plist>"}) {
        SCOPED_TRACE(garbage);
        // Recreating the folder on each pass means no earlier aside file exists, so the expected
        // name ends in "-1".
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        std::ofstream(file()) << garbage;
        auto& defaults = UserDefaults::standard();
        defaults.load(file());
        EXPECT_TRUE(defaults.values().empty());
        auto aside = file().string() + ".unreadable-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(*readFile(aside), garbage);
        // Each unreadable file must add exactly one "log" line, and the log is cleared for the
        // next pass.
        ASSERT_EQ(DeviceLog::shared().linesOf("log").size(), 1u);
        DeviceLog::shared().clear();
    }
}

TEST_F(FoundationTest, URLCacheFolderIsEmptiedByRemovingAllResponses) {
    TemporaryFolder folder;
    Sandbox::setRoot(folder.path());
    // 8 << 20 is 8 MiB and 32 << 20 is 32 MiB. The cache folder is placed under the sandbox root
    // at Library/Caches/nsurlcache.
    URLCache cache(8 << 20, 32 << 20, "nsurlcache");
    EXPECT_EQ(cache.folder(), folder.path() / "Library" / "Caches" / "nsurlcache");
    cache.storeCachedResponse("file:///a", "A");
    cache.storeCachedResponse("file:///b", "B");
    EXPECT_EQ(cache.cachedResponseCount(), 2u);
    cache.removeAllCachedResponses();
    EXPECT_EQ(cache.cachedResponseCount(), 0u);
    // Removing all responses empties the cache but must leave its folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(cache.folder()));
}

TEST_F(FoundationTest, PropertyListsRoundTrip) {
    // The value mixes non-ASCII text, a negative integer, a boolean, a nested list and a real, and
    // it must compare equal after an XML round trip.
    Value value = {{"text", "中文"}, {"n", -3}, {"yes", true}, {"list", {1, "two"}}, {"real", 1.5}};
    auto parsed = parsePropertyList(writePropertyListXML(value));
    ASSERT_TRUE(parsed.value);
    EXPECT_EQ(*parsed.value, value);
    // Empty input parses to no value.
    EXPECT_FALSE(parsePropertyList("").value);
}

} // namespace
