#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The floor of a page call: what the device writes for the benchmark's calls, made by parsing the
// script line with the same JSON library and writing the same log lines, once, and nothing else.
// The device's cost per call is measured against it.
//
// It knows the answers of the calls the benchmarks make (benchCalls below) and the lines that
// set up the push service, nothing more: it is no device.
class Floor {
public:
    // Appends the log lines the device writes for this script line.
    void run(std::string_view text, std::string& out);

private:
    void call(const nlohmann::json& call, std::string& out);
    void write(const nlohmann::ordered_json& line, std::string& out) const;

    long long m_now{0};     // whole seconds
    long long m_latency{0}; // the push service's answer latency, whole seconds
    bool m_token{false};    // whether the device has its push token
    bool m_pushServiceAnswers{true};
};

// The cheapest real calls: an unknown action answered with an error, the chat kit's unread count
// (answered through the page's script), an analytics page start (no answer), a push tag added
// before the device has a token (refused).
struct BenchCall {
    const char* name;
    const char* service;
    const char* action;
    const char* arguments; // JSON
};
inline constexpr BenchCall benchCalls[] = {
    {"unknown-action", "kf", "nothing", "[]"},
    {"unread-count", "cycPlugin", "backUnreadCount", "[]"},
    {"page-start", "AnalyticsPlugin", "pageStart", "[\"home\"]"},
    {"tag-without-token", "PushPlugin", "addTag", "[{\"tag\":\"vip\"}]"},
};

// The script line of call number `n` of that kind.
std::string benchCallLine(const BenchCall& call, long long n);
