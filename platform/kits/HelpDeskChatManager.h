#pragma once

#include <memory>
#include <vector>

namespace kits {

// What the help-desk chat manager tells its delegates.
class HelpDeskChatDelegate {
public:
    virtual ~HelpDeskChatDelegate() = default;
    // No agent is online, or all are busy.
    virtual void chatManagerFoundNoAgent() = 0;
};

// The help-desk kit's chat manager. It holds its delegates weakly and tells them, synchronously and
// in the order they were added, of each chat event; a delegate that has died is skipped and
// forgotten. Delegates added or removed during a callback take effect from the next event.
class HelpDeskChatManager {
public:
    static HelpDeskChatManager& shared();
    void reset() { m_delegates.clear(); }

    void addDelegate(std::weak_ptr<HelpDeskChatDelegate> delegate);
    void removeAllDelegates();
    std::size_t delegateCount() const;

    // The service reports that no agent can take the chat.
    void noAgentOnline();

private:
    std::vector<std::weak_ptr<HelpDeskChatDelegate>> m_delegates;
};

} // namespace kits
