#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace kits {

// The analytics client. It records what the app reports: its start (key, report policy, channel),
// page views and events, with the virtual time of each. Reports made before a start are kept too,
// for delivery once the client is started; an end of a page view with no begin is kept as it came.
// Only the most recent limits::kMaxAnalyticsRecords records are kept, as a client buffers between
// uploads; `recordCount` counts them all.
class AnalyticsClient {
public:
    using Attributes = std::map<std::string, std::string>;

    enum class Kind { PageBegin, PageEnd, Event };
    struct Record {
        Kind kind;
        std::string name; // the page name or the event id
        std::optional<Attributes> attributes;
        double time{0};
    };

    static AnalyticsClient& shared();

    void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channel);
    void beginLogPageView(const std::string& page);
    void endLogPageView(const std::string& page);
    void event(const std::string& eventId);
    void event(const std::string& eventId, const Attributes& attributes);

    int startCount() const { return m_startCount; }
    const std::string& appKey() const { return m_appKey; }
    int reportPolicy() const { return m_reportPolicy; }
    const std::string& channel() const { return m_channel; }
    const std::deque<Record>& records() const { return m_records; } // oldest first
    std::uint64_t recordCount() const { return m_recordCount; }

private:
    void record(Kind kind, const std::string& name, std::optional<Attributes> attributes = std::nullopt);

    int m_startCount{0};
    std::string m_appKey;
    int m_reportPolicy{0};
    std::string m_channel;
    std::deque<Record> m_records;
    std::uint64_t m_recordCount{0};
};

} // namespace kits
