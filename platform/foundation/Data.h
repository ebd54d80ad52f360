#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

class URL;

// A run of bytes, as the platform hands them over (a device token, a loaded file).
class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    explicit Data(const std::string& bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    // Bytes from hexadecimal digits, two per byte (blanks and "<", ">" ignored); nullopt when the
    // text holds anything else or an odd number of digits.
    static std::optional<Data> fromHex(const std::string& text);

    // The bytes at a file, http or https URL, loaded synchronously on the calling thread. Any other
    // scheme, a failed transfer, an HTTP error status, a load that outlasts the time-out, a body
    // larger than the size limit or a file URL naming anything but a regular file of this machine
    // gives nullopt, so neither a dead host nor /dev/zero holds the caller for long.
    static std::optional<Data> withContentsOfURL(const URL& url);
    // How long one load may take in all, connecting included (limits::kLoadTimeoutSeconds unless
    // changed), and how many bytes it may bring (limits::kMaxReadBytes unless changed).
    static double loadTimeoutSeconds();
    static void setLoadTimeoutSeconds(double seconds);
    static std::size_t loadSizeLimit();
    static void setLoadSizeLimit(std::size_t bytes);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::size_t length() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }

    // The bytes as lowercase hexadecimal digits, two per byte, nothing between them.
    std::string hex() const;

    // The platform's description: lowercase hexadecimal digits in groups of four bytes, between
    // "<" and ">", a blank between groups, e.g. "<0a0b0c0d 0e>".
    std::string description() const;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace foundation
