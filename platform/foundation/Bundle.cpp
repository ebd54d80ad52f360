#include "Bundle.h"

#include "PropertyList.h"

#include <fmt/format.h>

namespace foundation {

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

void Bundle::load(const std::filesystem::path& root) {
    m_root = root;
    m_info = Value::object();
    auto file = root / "Info.plist";
    auto bytes = readFile(file.string());
    if (!bytes)
        throw BundleError(fmt::format("{}: cannot be read", file.string()));
    auto parsed = parsePropertyList(*bytes);
    if (!parsed.value)
        throw BundleError(fmt::format("{}: {}", file.string(), parsed.error));
    if (!parsed.value->is_object())
        throw BundleError(fmt::format("{}: the top level is not a dictionary", file.string()));
    m_info = std::move(*parsed.value);
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto it = m_info.find(key);
    return it == m_info.end() ? Value(nullptr) : *it;
}

std::string Bundle::requiredInfoString(const std::string& key) const {
    auto value = objectForInfoDictionaryKey(key);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw BundleError(fmt::format("{}: missing setting {} (a non-empty string)",
                                      (m_root / "Info.plist").string(), key));
    return value.get<std::string>();
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type) const {
    if (name.empty() || name.find("..") != std::string::npos)
        return std::nullopt;
    auto path = m_root / (type.empty() ? name : name + "." + type);
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    return path;
}

} // namespace foundation
