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

// A lower floor: the same lines read through the JSON library's event interface, with no tree, and
// the same log lines written by hand straight into the output, texts escaped as the log escapes
// them. What the device's line reader and log writer could cost at best with that library.
class EventFloor {
public:
    void run(std::string_view text, std::string& out);

    // The reader's events (the library's event interface), kept as the line's parts.
    bool null();
    bool boolean(bool value);
    bool number_integer(nlohmann::json::number_integer_t value);
    bool number_unsigned(nlohmann::json::number_unsigned_t value);
    bool number_float(nlohmann::json::number_float_t value, const std::string&);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    bool key(std::string& key);
    template <typename Exception> bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    void call(std::string& out);
    void scalar();
    void head(std::string& out, long long t, const char* ev) const;

    // Where the reader is: the depth, the line's key, the index in the call's list, the last key.
    int m_depth{0};
    int m_index{-1};
    std::string m_line;
    std::string m_key;
    // The call's parts, their room kept from line to line.
    bool m_hasId{false};
    std::string m_id, m_service, m_action, m_argument, m_text;
    long long m_number{0};

    long long m_now{0};
    long long m_latency{0};
    bool m_token{false};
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
