/*
 * Loads the app bundle's Info.plist into a shared, read-only dictionary and answers lookups on it.
 * `load` sets the root, resets the info to an empty dictionary, reads and parses the file through
 * `lastInfoRead`, and then checks CFBundleIdentifier. Every accessor reads `m_info`, so calls made
 * before `load` see an empty dictionary rather than a null pointer.
 */
#include "Bundle.h"

#include "LastRead.h"
#include "Limits.h"
#include "PlatformReset.h"
#include "PropertyList.h"

#include <fmt/format.h>

#include <cctype>

namespace foundation {

Bundle& Bundle::main() {
    // One bundle for the process, kept by KeptInstance under the Storage reset step.
    static KeptInstance<Bundle> bundle(ResetStep::Storage);
    return *bundle;
}

namespace {
// Reverse-DNS names: parts of letters, digits and hyphens joined by single dots, as the platform
// requires of a bundle identifier. Such a name can stand as a file name in any folder.
bool isBundleIdentifier(const std::string& text) {
    // Empty text and text past the length limit fail before any character is looked at.
    if (text.empty() || text.size() > limits::kMaxBundleIdentifierLength)
        return false;
    // Starting with '.' as the previous character rejects a leading dot the same way as two dots
    // in a row: ".a" fails at its first character, "a..b" at its second dot.
    char previous = '.';
    for (char c : text) {
        bool allowed =
            std::isalnum(static_cast<unsigned char>(c)) || c == '-' || (c == '.' && previous != '.');
        if (!allowed)
            return false;
        previous = c;
    }
    // A trailing dot fails here: "com.example." ends with previous == '.'.
    return previous != '.';
}

LastRead<Value>& lastInfoRead() {
    static LastRead<Value> last;
    return last;
}

const std::shared_ptr<const Value>& emptyInfo() {
    // One empty dictionary serves every bundle not yet loaded, so m_info is never null and
    // infoDictionary can always dereference it.
    static const auto empty = std::make_shared<const Value>(Value::object());
    return empty;
}
} // namespace

Bundle::Bundle() : m_info(emptyInfo()) {}

void Bundle::load(const std::filesystem::path& root) {
    std::error_code error;
    m_root = std::filesystem::absolute(root, error).lexically_normal(); // its pages' file URLs need it
    // When the absolute path cannot be formed, the root is kept as given.
    if (error)
        m_root = root;
    // Reset before reading, so a load whose file cannot be read or parsed leaves an empty
    // dictionary rather than the previous bundle's settings.
    m_info = emptyInfo();
    auto file = (m_root / "Info.plist").string();
    auto contents = readRegularFile(file);
    if (!contents.bytes)
        throw BundleError(fmt::format("{}: cannot be read: {}", file, contents.problem));
    // Parsing runs in the callback handed to lastInfoRead, so a parse failure or a top level that
    // is not a dictionary leaves as BundleError naming the file.
    m_info = lastInfoRead().get(std::move(*contents.bytes), [&](const std::string& bytes) {
        auto parsed = parsePropertyList(bytes);
        if (!parsed.value)
            throw BundleError(fmt::format("{}: {}", file, parsed.error));
        if (!parsed.value->is_object())
            throw BundleError(fmt::format("{}: the top level is not a dictionary", file));
        return std::move(*parsed.value);
    });
    auto identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    // A missing identifier is allowed; a present one must be a string that passes
    // isBundleIdentifier, so the number 5 or the text "my app" throws.
    if (!identifier.is_null() &&
        !(identifier.is_string() && isBundleIdentifier(identifier.get<std::string>())))
        throw BundleError(
            fmt::format("{}: CFBundleIdentifier is not a bundle identifier (letters, digits and "
                        "hyphens in parts joined by dots, at most {} characters)",
                        file, limits::kMaxBundleIdentifierLength));
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    // A missing key and a value that is not a string both give nullopt.
    if (!identifier.is_string())
        return std::nullopt;
    return identifier.get<std::string>();
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto it = m_info->find(key);
    // A missing key gives a JSON null rather than throwing.
    return it == m_info->end() ? Value(nullptr) : *it;
}

std::string Bundle::requiredInfoString(const std::string& key) const {
    auto value = objectForInfoDictionaryKey(key);
    // A missing key (null), a value that is not a string and an empty string all count as missing.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw BundleError(fmt::format("{}: missing setting {} (a non-empty string)",
                                      (m_root / "Info.plist").string(), key));
    return value.get<std::string>();
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type) const {
    // Any ".." in the name is refused, so no parent step is taken from the root; "a..b" is refused
    // as well.
    if (name.empty() || name.find("..") != std::string::npos)
        return std::nullopt;
    // Name "icon" with type "png" gives root/icon.png; an empty type uses the name as it stands.
    auto path = m_root / (type.empty() ? name : name + "." + type);
    std::error_code error; // a name too long for the file system is simply not there
    // Only regular files count: a folder of that name, or any error while checking, gives nullopt.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path;
}

} // namespace foundation
