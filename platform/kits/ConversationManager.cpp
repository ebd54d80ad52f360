/*
 * Clamps the unread total at zero (-3 becomes 0) and tells a live delegate only when the stored
 * total changes.
 */
#include "ConversationManager.h"

#include <algorithm>

namespace kits {

void ConversationManager::setTotalUnreadCount(long count) {
    count = std::max(count, 0L);
    if (count == m_total)
        return;
    m_total = count;
    if (auto delegate = m_delegate.lock())
        delegate->totalUnreadCountDidChange(count);
}

} // namespace kits
