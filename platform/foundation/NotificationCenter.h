#pragma once

#include "Forward.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

struct Notification {
    std::string name;
    Value object;                   // what the notification is about (a URL text, a token text, ...)
    std::shared_ptr<Object> sender; // the posting object, when it matters to observers
};

// The notification centre.
//
// `post` tells every observer registered for that name, synchronously, in the order they were
// added, before it returns. An observer is held weakly through its owner: once the owner is gone
// it is skipped and forgotten. Observers may be added or removed during a post; a removed
// observer that has not been told yet is not told, an added one is told from the next post on.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const std::shared_ptr<Object>& owner, const std::string& name, Handler handler);
    void removeObserver(const Object* owner);
    void removeObserver(const Object* owner, const std::string& name);
    void post(const Notification& notification);
    void post(const std::string& name, Value object = nullptr);
    void reset();

private:
    struct Registration {
        std::weak_ptr<Object> owner;
        const Object* identity;
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Registration> m_registrations;
};

} // namespace foundation
