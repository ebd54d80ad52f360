/*
 * Turns the container's config.xml into a Configuration. `read` fetches the file's bytes and
 * `parse` walks the top-level widget element for the start page, the preferences and the features;
 * either one throws BundleError naming the file. `main` keeps one shared copy in a slot tied to
 * the platform reset's Container step. It reads the file again only when the bundle path changes
 * or the slot is empty, and passes the fresh bytes with a parsing callback to a LastRead cache.
 * `feature` serves service lookups by a case-blind scan of the feature list.
 */
#include "Configuration.h"

#include <foundation/Bundle.h>
#include <foundation/Files.h>
#include <foundation/LastRead.h>

#include <fmt/format.h>
#include <foundation/PlatformReset.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace container {

Configuration Configuration::load(const std::filesystem::path& file) {
    // A failure in either step surfaces as BundleError carrying the file's path.
    return parse(read(file), file);
}

std::string Configuration::read(const std::filesystem::path& file) {
    auto contents = foundation::readRegularFile(file.string());
    // When no bytes come back, the reader's own problem text becomes the reason in the error.
    if (!contents.bytes)
        throw foundation::BundleError(fmt::format("{}: cannot be read: {}", file.string(), contents.problem));
    return std::move(*contents.bytes);
}

Configuration Configuration::parse(const std::string& bytes, const std::filesystem::path& file) {
    pugi::xml_document document;
    // Malformed XML is reported with pugixml's byte offset and description, so the message points
    // into the file.
    auto parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed)
        throw foundation::BundleError(fmt::format("{}: not valid XML at offset {}: {}", file.string(),
                                                  parsed.offset, parsed.description()));
    // Only a root-level widget element is accepted; a widget nested deeper does not count.
    auto widget = document.child("widget");
    if (!widget)
        throw foundation::BundleError(fmt::format("{}: no <widget> element", file.string()));

    Configuration config;
    // A content element without src leaves the default start page "index.html" in place.
    if (auto content = widget.child("content"); content && content.attribute("src"))
        config.m_startPage = content.attribute("src").value();
    // A preference without a name is skipped, and a missing value attribute reads as an empty
    // string. Because Settings lower-cases names, "Fullscreen" followed by "fullscreen" leaves one
    // entry holding the second value.
    for (auto preference : widget.children("preference"))
        if (preference.attribute("name"))
            config.m_settings.set(preference.attribute("name").value(),
                                  preference.attribute("value").value());
    for (auto feature : widget.children("feature")) {
        // The name attribute becomes the service; onload stays false unless a param says
        // otherwise.
        Feature f{feature.attribute("name").value(), {}, false};
        for (auto param : feature.children("param")) {
            std::string name = param.attribute("name").value();
            // Param names are compared with case, other params are ignored, and a repeated "class"
            // param keeps the last value.
            if (name == "class")
                f.className = param.attribute("value").value();
            else if (name == "onload")
                f.onload = Settings::readBoolean(param.attribute("value").value());
        }
        // One incomplete feature aborts the whole parse rather than being skipped.
        if (f.service.empty() || f.className.empty())
            throw foundation::BundleError(
                fmt::format("{}: a <feature> needs a name and a \"class\" param", file.string()));
        config.m_features.push_back(std::move(f));
    }
    return config;
}

// The path the shared configuration was read from, with the parsed result; both are cleared
// together by the reset.
struct Configuration::MainSlot {
    std::filesystem::path readFrom;
    std::shared_ptr<const Configuration> configuration;
};

Configuration::MainSlot& Configuration::mainSlot() {
    static foundation::KeptInstance<MainSlot> slot(foundation::ResetStep::Container);
    return *slot;
}

std::shared_ptr<const Configuration> Configuration::main() {
    static foundation::LastRead<Configuration> lastRead;
    auto& slot = mainSlot();
    // Recomputed on every call so that a moved bundle is noticed.
    auto file = foundation::Bundle::main().bundlePath() / "config.xml";
    // Also taken after a reset has emptied the slot.
    if (file != slot.readFrom || !slot.configuration) {
        slot.configuration =
            lastRead.get(read(file), [&](const std::string& bytes) { return parse(bytes, file); });
        // Set only after a successful parse, so a throw leaves the slot unchanged and the next
        // call tries again.
        slot.readFrom = file;
    }
    return slot.configuration;
}

namespace {
// Compared in place: a service is looked up at every page call.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII letters only, as the C library's lower-casing in the locale the device runs in; folded
    // here rather than by a library call per letter, as this runs for each page call.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Sizes are compared first. "Camera" and "CAMERA" match; letters outside ASCII must match
    // exactly.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
} // namespace

// Scans every feature on each call, keeping the last match.
const Configuration::Feature* Configuration::feature(const std::string& service) const {
    // The last of several features of one name wins, as later entries of the file override.
    const Feature* found = nullptr;
    for (auto& f : m_features)
        if (sameIgnoringCase(f.service, service))
            found = &f;
    return found;
}

} // namespace container
