/*
 * Keeps a list of registrations, each holding its owner weakly, the owner's address for removal, a
 * name and a handler shared through one pointer. post first collects weak references to the
 * matching handlers, so handlers may add or remove registrations while it runs; removing one drops
 * the only strong handler pointer, which is how a removed observer that has not been told yet is
 * skipped.
 */
#include "NotificationCenter.h"

#include "Object.h"

#include "PlatformReset.h"
#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static KeptInstance<NotificationCenter> center(ResetStep::Notifications, &NotificationCenter::reset);
    return *center;
}

void NotificationCenter::addObserver(const std::shared_ptr<Object>& owner, const std::string& name,
                                     Handler handler) {
    // A null owner or an empty handler registers nothing.
    if (owner && handler)
        m_registrations.push_back({owner, owner.get(), name, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const Object* owner) {
    std::erase_if(m_registrations, [&](auto& r) { return r.identity == owner; });
}

void NotificationCenter::removeObserver(const Object* owner, const std::string& name) {
    std::erase_if(m_registrations, [&](auto& r) { return r.identity == owner && r.name == name; });
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::pair<std::weak_ptr<Object>, std::weak_ptr<Handler>>> targets;
    for (auto& r : m_registrations)
        if (r.name == notification.name)
            targets.emplace_back(r.owner, r.handler);
    for (auto& [owner, weakHandler] : targets) {
        // Holding the owner keeps it alive while its handler runs.
        auto keepAlive = owner.lock();
        auto handler = weakHandler.lock(); // gone when removed during this post
        if (keepAlive && handler)
            (*handler)(notification);
    }
    // Registrations whose owner has died are dropped only here, at the end of a post.
    std::erase_if(m_registrations, [](auto& r) { return r.owner.expired(); });
}

void NotificationCenter::post(const std::string& name, Value object) {
    post(Notification{name, std::move(object), nullptr});
}

void NotificationCenter::reset() {
    m_registrations.clear();
}

} // namespace foundation
