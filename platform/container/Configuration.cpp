#include "Configuration.h"

#include <foundation/Bundle.h>
#include <foundation/Files.h>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace container {

Configuration Configuration::load(const std::filesystem::path& file) {
    auto contents = foundation::readRegularFile(file.string());
    if (!contents.bytes)
        throw foundation::BundleError(fmt::format("{}: cannot be read: {}", file.string(), contents.problem));
    pugi::xml_document document;
    auto parsed = document.load_buffer(contents.bytes->data(), contents.bytes->size());
    if (!parsed)
        throw foundation::BundleError(fmt::format("{}: not valid XML at offset {}: {}", file.string(),
                                                  parsed.offset, parsed.description()));
    auto widget = document.child("widget");
    if (!widget)
        throw foundation::BundleError(fmt::format("{}: no <widget> element", file.string()));

    Configuration config;
    if (auto content = widget.child("content"); content && content.attribute("src"))
        config.m_startPage = content.attribute("src").value();
    for (auto preference : widget.children("preference"))
        if (preference.attribute("name"))
            config.m_settings.set(preference.attribute("name").value(),
                                  preference.attribute("value").value());
    for (auto feature : widget.children("feature")) {
        Feature f{feature.attribute("name").value(), {}, false};
        for (auto param : feature.children("param")) {
            std::string name = param.attribute("name").value();
            if (name == "class")
                f.className = param.attribute("value").value();
            else if (name == "onload")
                f.onload = Settings::readBoolean(param.attribute("value").value());
        }
        if (f.service.empty() || f.className.empty())
            throw foundation::BundleError(
                fmt::format("{}: a <feature> needs a name and a \"class\" param", file.string()));
        config.m_features.push_back(std::move(f));
    }
    return config;
}

const Configuration::Feature* Configuration::feature(const std::string& service) const {
    for (auto& f : m_features)
        if (f.service == service)
            return &f;
    return nullptr;
}

} // namespace container
