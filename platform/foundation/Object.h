#pragma once

#include "Forward.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

// The root of every platform object that hands out references to itself.
//
// Attached values: any object can carry values under keys of the caller's own (the address of a
// static variable), held strongly until replaced or until the object dies.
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
