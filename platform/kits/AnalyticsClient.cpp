/*
 * Keeps a bounded history of what the app reports to analytics. Each report is logged and then
 * appended by record, stamped with the main queue's virtual time. startWithAppKey only stores the
 * configuration, so reports need no start before them.
 */
#include "AnalyticsClient.h"

#include "KitLog.h"

#include <foundation/Limits.h>
#include <foundation/MainQueue.h>
#include <foundation/PlatformReset.h>

namespace kits {

AnalyticsClient& AnalyticsClient::shared() {
    static foundation::KeptInstance<AnalyticsClient> client(foundation::ResetStep::Kits);
    return *client;
}

void AnalyticsClient::startWithAppKey(const std::string& appKey, int reportPolicy,
                                      const std::string& channel) {
    // A later start overwrites the key, policy and channel; startCount tells how many starts there
    // were.
    ++m_startCount;
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channel = channel;
    logKit("analytics", "start", {{"appKey", appKey}, {"policy", reportPolicy}, {"channel", channel}});
}

void AnalyticsClient::beginLogPageView(const std::string& page) {
    logKit("analytics", "page-begin", "page", page);
    record(Kind::PageBegin, page);
}

void AnalyticsClient::endLogPageView(const std::string& page) {
    logKit("analytics", "page-end", "page", page);
    record(Kind::PageEnd, page);
}

void AnalyticsClient::event(const std::string& eventId) {
    logKit("analytics", "event", {{"id", eventId}});
    record(Kind::Event, eventId);
}

void AnalyticsClient::event(const std::string& eventId, const Attributes& attributes) {
    logKit("analytics", "event", {{"id", eventId}, {"attributes", attributes}});
    record(Kind::Event, eventId, attributes);
}

void AnalyticsClient::record(Kind kind, const std::string& name, std::optional<Attributes> attributes) {
    // Each call adds exactly one record, so the size reaches the limit but never passes it, and
    // the oldest record goes first.
    if (m_records.size() == foundation::limits::kMaxAnalyticsRecords)
        m_records.pop_front();
    m_records.push_back({kind, name, std::move(attributes), foundation::MainQueue::shared().nowSeconds()});
    // Dropped records are counted too, so recordCount minus records().size() is how many were
    // lost.
    ++m_recordCount;
}

} // namespace kits
