#pragma once

#include "Forward.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace foundation {

// What an observer asks to be told with each change (the platform's option bits).
enum KeyValueObservingOptions : int {
    KeyValueObservingOptionNew = 1, // the change carries the new value
};

// What a key-value observer is told of one change.
struct KeyValueChange {
    int kind{1};       // 1: the value was set
    std::any newValue; // the new value, when the observer asked for it and the object gave one
};

// A key under which objects carry an attached value of type T: declare one as a static of your
// own (its address is the key) and the value's type goes with it to every use.
template <typename T> struct AttachedKey {};

// The root of every platform object that hands out references to itself.
//
// Attached values: any object can carry values under keys of the caller's own (the address of a
// static variable), held strongly until replaced or until the object dies. They are kept untyped;
// `attached` and `setAttached` read and write them through a typed key, so no use names a type the
// key does not hold.
//
// Key-value observation: an observer is held weakly and is told, synchronously and in the order of
// registration, each time the object announces a change of an observed key path. An observer may
// add or remove observers (itself included) during the callback; a removed observer that has not
// been told yet is not told. An observer that has died is skipped and forgotten. An observer that
// registered with KeyValueObservingOptionNew finds the new value in the change; others find none.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The class name under which the object shows in the device log.
    virtual std::string className() const { return "Object"; }

    // Whether the object answers to a method of that name on this system (methods that came with a
    // later system version are missing on an earlier one).
    virtual bool respondsToSelector(std::string_view selector) const { return false; }

    void setAttachedValue(const void* key, std::any value);
    const std::any* attachedValue(const void* key) const;
    // A copy of the value under `key`; none until one is set.
    template <typename T> std::optional<T> attached(const AttachedKey<T>& key) const {
        const std::any* value = attachedValue(&key);
        const T* typed = value ? std::any_cast<T>(value) : nullptr;
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }
    template <typename T> void setAttached(const AttachedKey<T>& key, std::type_identity_t<T> value) {
        setAttachedValue(&key, std::move(value));
    }

    void addObserver(const std::shared_ptr<Object>& observer, const std::string& keyPath, int options = 0,
                     void* context = nullptr);
    void removeObserver(const Object* observer, const std::string& keyPath);
    bool hasObserver(const Object* observer, const std::string& keyPath) const;

    virtual void observeValueForKeyPath(const std::string& keyPath, Object& object,
                                        const KeyValueChange& change, void* context) {}

protected:
    Object() = default;
    void didChangeValueForKey(const std::string& keyPath, const std::any& newValue = {});

private:
    struct Observation {
        std::weak_ptr<Object> observer;
        const Object* identity;
        std::string keyPath;
        int options;
        void* context;
        std::shared_ptr<bool> alive;
    };
    std::map<const void*, std::any> m_attached;
    std::vector<Observation> m_observations;
};

template <typename T> std::shared_ptr<T> strong(T* object) {
    return object ? std::static_pointer_cast<T>(object->shared_from_this()) : nullptr;
}

} // namespace foundation
