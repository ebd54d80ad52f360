#pragma once

#include <foundation/Error.h>
#include <foundation/Forward.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kits {

// The push service as the push client reaches it, simulated: it keeps each device's tags and
// aliases, and answers tag and alias requests the way the device script last told it to. An
// answer kind and latency apply to the requests started after they were set.
class PushService {
public:
    enum class Answer {
        Ok,         // the request is carried out; the answer is a response object
        Failed,     // the request is refused; the answer is a response object carrying an error
        Unreadable, // an answer comes back that cannot be read
        Silent,     // no answer ever comes back
    };
    struct Behaviour {
        Answer answer{Answer::Ok};
        double latency{0.5}; // seconds between the request and its answer
    };

    enum class Operation { AddTags, RemoveTags, RemoveAllTags, AddAlias, SetAlias, RemoveAlias };
    struct Request {
        Operation operation{Operation::AddTags};
        std::string token{};
        std::vector<std::string> tags{};
        std::string alias{};
        std::string type{};
    };
    // The answer as the push client reads it: the response object when one could be read, the
    // device's tag count after the request, and the error the service reported.
    struct Reply {
        std::optional<foundation::Value> response;
        std::int64_t tagCount{0};
        std::optional<foundation::Error> error;
    };

    static PushService& shared();

    void setBehaviour(const Behaviour& behaviour) { m_behaviour = behaviour; }
    const Behaviour& behaviour() const { return m_behaviour; }

    // Serves one request with the answer kind it was started under (never Silent).
    Reply serve(const Request& request, Answer answer);

    const std::set<std::string>& tags(const std::string& token) const;
    const std::set<std::string>& aliases(const std::string& token, const std::string& type) const;

private:
    struct DeviceRecord {
        std::set<std::string> tags;
        std::map<std::string, std::set<std::string>> aliasesByType;
    };
    void apply(DeviceRecord& device, const Request& request);

    Behaviour m_behaviour;
    std::map<std::string, DeviceRecord> m_devices;
};

} // namespace kits
