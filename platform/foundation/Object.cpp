/*
 * Stores attached values in a map keyed by address and key-value observations in a list, each
 * observation carrying a shared alive flag. didChangeValueForKey walks a copy of the list so
 * callbacks may change the real one, and the flag lets a removal reach the entry in that copy.
 */
#include "Object.h"

#include <algorithm>

namespace foundation {

void Object::setAttachedValue(const void* key, std::any value) {
    // Setting an empty any removes the key instead of storing an empty value.
    if (!value.has_value()) {
        m_attached.erase(key);
        return;
    }
    m_attached[key] = std::move(value);
}

const std::any* Object::attachedValue(const void* key) const {
    auto it = m_attached.find(key);
    return it == m_attached.end() ? nullptr : &it->second;
}

void Object::addObserver(const std::shared_ptr<Object>& observer, const std::string& keyPath, int options,
                         void* context) {
    if (!observer)
        return;
    m_observations.push_back(
        {observer, observer.get(), keyPath, options, context, std::make_shared<bool>(true)});
}

void Object::removeObserver(const Object* observer, const std::string& keyPath) {
    // Removes the most recent matching registration, as the platform does.
    for (auto it = m_observations.rbegin(); it != m_observations.rend(); ++it) {
        if (it->identity == observer && it->keyPath == keyPath) {
            *it->alive = false;
            // std::next(it).base() is the forward iterator to the element the reverse iterator
            // points at.
            m_observations.erase(std::next(it).base());
            return;
        }
    }
}

bool Object::hasObserver(const Object* observer, const std::string& keyPath) const {
    return std::any_of(m_observations.begin(), m_observations.end(),
                       [&](auto& o) { return o.identity == observer && o.keyPath == keyPath; });
}

void Object::didChangeValueForKey(const std::string& keyPath, const std::any& newValue) {
    // Empty when the object is not owned by a shared_ptr; the pass runs anyway.
    auto self = weak_from_this().lock(); // keep the object alive while its observers run
    auto snapshot = m_observations;
    for (auto& o : snapshot) {
        if (o.keyPath != keyPath || !*o.alive)
            continue;
        auto observer = o.observer.lock();
        if (!observer) {
            // A dead observer's registration is forgotten when a change for its key path reaches
            // it.
            removeObserver(o.identity, o.keyPath);
            continue;
        }
        KeyValueChange change;
        // Without the option the observer gets an empty newValue.
        if (o.options & KeyValueObservingOptionNew)
            change.newValue = newValue;
        observer->observeValueForKeyPath(keyPath, *this, change, o.context);
    }
}

} // namespace foundation
