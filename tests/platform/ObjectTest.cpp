/*
 * Tests for foundation::Object. They cover key-value observing per key path, observers held so
 * that a dead one is skipped, untyped attached values keyed by address, and typed AttachedKey
 * reads. Probe records every key path it is told about. Probe also lets a test fire a change
 * notice for any key.
 */
#include <foundation/Object.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using foundation::KeyValueChange;
using foundation::Object;

namespace {

class Probe : public Object {
public:
    std::vector<std::string> seen;
    void observeValueForKeyPath(const std::string& keyPath, Object&, const KeyValueChange&, void*) override {
        seen.push_back(keyPath);
    }
    // A test calls this from outside to fire a change notice for a key.
    void announce(const std::string& key) { didChangeValueForKey(key); }
};

TEST(ObjectTest, KeyValueObserversAreToldUntilRemoved) {
    auto subject = std::make_shared<Probe>();
    auto observer = std::make_shared<Probe>();
    subject->addObserver(observer, "frame");
    subject->addObserver(observer, "bounds");
    subject->announce("frame");
    subject->announce("bounds");
    // Nothing observes alpha, so nothing is recorded for it.
    subject->announce("alpha");
    subject->removeObserver(observer.get(), "frame");
    // The frame observer was just removed, so this notice must not reach the observer.
    subject->announce("frame");
    EXPECT_EQ(observer->seen, (std::vector<std::string>{"frame", "bounds"}));
    EXPECT_FALSE(subject->hasObserver(observer.get(), "frame"));
    EXPECT_TRUE(subject->hasObserver(observer.get(), "bounds"));
}

TEST(ObjectTest, AKeyValueObserverThatDiedIsForgotten) {
    auto subject = std::make_shared<Probe>();
    {
        auto observer = std::make_shared<Probe>();
        subject->addObserver(observer, "frame");
    }
    subject->announce("frame"); // must not touch the dead observer
    SUCCEED();
}

TEST(ObjectTest, AttachedValuesAreKeptPerKeyAndReplaced) {
    // Keys are told apart by address, not by value: two distinct statics that both hold 0 still
    // make two keys.
    static const char keyA = 0, keyB = 0;
    auto object = std::make_shared<Probe>();
    EXPECT_EQ(object->attachedValue(&keyA), nullptr);
    object->setAttachedValue(&keyA, std::make_shared<int>(1));
    object->setAttachedValue(&keyB, true);
    object->setAttachedValue(&keyA, std::make_shared<int>(2));
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(*object->attachedValue(&keyA)), 2);
    EXPECT_TRUE(std::any_cast<bool>(*object->attachedValue(&keyB)));
    // Storing an empty std::any removes the entry, so the next read gives nullptr.
    object->setAttachedValue(&keyB, std::any{});
    EXPECT_EQ(object->attachedValue(&keyB), nullptr);
}

TEST(ObjectTest, ATypedKeyReadsOnlyAValueOfItsType) {
    // A typed key's attached() returns an optional of its own type.
    static const foundation::AttachedKey<bool> flag{};
    static const foundation::AttachedKey<std::shared_ptr<int>> shared{};
    auto object = std::make_shared<Probe>();
    EXPECT_EQ(object->attached(flag), std::nullopt);
    object->setAttached(flag, false);
    object->setAttached(shared, std::make_shared<int>(1));
    EXPECT_EQ(object->attached(flag), false); // false is a value, not the absence of one
    EXPECT_EQ(**object->attached(shared), 1);
    object->setAttachedValue(&flag, 1); // untyped, of another type: read as none, never thrown
    EXPECT_EQ(object->attached(flag), std::nullopt);
}

} // namespace
