#pragma once

#include <memory>
#include <string>
#include <utility>

namespace foundation {

// What was read last from a file's bytes, for a later read of the same bytes to share instead of
// reading them again. Tests and the fuzzer launch the app many times in one process, each launch
// from a fresh platform and mostly from the same bundle; the bundle's files are read at every
// launch, and reading them (a property list, XML) costs hundreds of allocations. What is shared is
// never changed, so it outlives platform resets: the bytes alone say what it holds.
template <typename T> class LastRead {
public:
    // What `read(bytes)` gives (a T), the last one when `bytes` are the same as last time. A read
    // that throws keeps nothing, and throws again for the same bytes.
    template <typename Read> std::shared_ptr<const T> get(std::string bytes, Read&& read) {
        if (!m_value || bytes != m_bytes) {
            auto value = std::make_shared<const T>(read(bytes));
            m_bytes = std::move(bytes);
            m_value = std::move(value);
        }
        return m_value;
    }

private:
    std::string m_bytes;
    std::shared_ptr<const T> m_value;
};

} // namespace foundation
