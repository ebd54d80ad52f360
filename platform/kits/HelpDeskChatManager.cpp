/*
 * Keeps the help-desk chat delegates as weak pointers and prunes dead ones on each add and before
 * each event. The shared instance is kept on the Kits reset step, with reset handed to it.
 */
#include "HelpDeskChatManager.h"

#include "KitLog.h"
#include <foundation/PlatformReset.h>

namespace kits {

HelpDeskChatManager& HelpDeskChatManager::shared() {
    static foundation::KeptInstance<HelpDeskChatManager> manager(foundation::ResetStep::Kits,
                                                                 &HelpDeskChatManager::reset);
    return *manager;
}

void HelpDeskChatManager::addDelegate(std::weak_ptr<HelpDeskChatDelegate> delegate) {
    // Pruning first stops dead entries piling up. Nothing checks for duplicates, so a delegate
    // added twice is told twice.
    std::erase_if(m_delegates, [](auto& d) { return d.expired(); });
    m_delegates.push_back(std::move(delegate));
}

void HelpDeskChatManager::removeAllDelegates() {
    logKit("help-desk", "remove-chat-delegates");
    m_delegates.clear();
}

std::size_t HelpDeskChatManager::delegateCount() const {
    std::size_t count = 0;
    for (auto& d : m_delegates)
        count += d.expired() ? 0 : 1;
    return count;
}

void HelpDeskChatManager::noAgentOnline() {
    std::erase_if(m_delegates, [](auto& d) { return d.expired(); });
    // Loops over a copy, so adding or removing delegates inside a callback cannot disturb the
    // loop.
    auto snapshot = m_delegates;
    for (auto& weak : snapshot)
        if (auto delegate = weak.lock())
            delegate->chatManagerFoundNoAgent();
}

} // namespace kits
