#pragma once

#include <memory>

namespace kits {

// The chat kit's conversation delegate role.
class ConversationDelegate {
public:
    virtual ~ConversationDelegate() = default;
    virtual void totalUnreadCountDidChange(long count) = 0;
};

// The chat kit's shared conversation manager. It keeps the total unread count over all
// conversations (never below 0) and tells its delegate, held weakly, synchronously on the main
// thread each time the total changes. Setting a delegate replaces the earlier one.
class ConversationManager {
public:
    long totalUnreadCount() const { return m_total; }
    // The chat service's update of the count.
    void setTotalUnreadCount(long count);

    void setDelegate(std::weak_ptr<ConversationDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ConversationDelegate> delegate() const { return m_delegate.lock(); }

private:
    long m_total{0};
    std::weak_ptr<ConversationDelegate> m_delegate;
};

} // namespace kits
