#pragma once

#include "Settings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace container {

// The container's configuration file (config.xml): the start page, the preferences, and for each
// service the plug-in class it maps to and whether it is made when the container starts.
class Configuration {
public:
    struct Feature {
        std::string service;
        std::string className;
        bool onload{false};
    };

    // Throws foundation::BundleError naming the file and the reason when it is missing or malformed.
    static Configuration load(const std::filesystem::path& file);
    // The main bundle's config.xml, read once (again only when the main bundle moves); throws as
    // `load` does. Shared, never changed.
    static std::shared_ptr<const Configuration> main();

    const std::string& startPage() const { return m_startPage; }
    const Settings& settings() const { return m_settings; }
    const std::vector<Feature>& features() const { return m_features; }
    // The feature of a service, its name compared without regard to case (the one rule by which
    // the container finds a service); null when there is none.
    const Feature* feature(const std::string& service) const;

private:
    static std::string read(const std::filesystem::path& file);
    static Configuration parse(const std::string& bytes, const std::filesystem::path& file);
    struct MainSlot;
    static MainSlot& mainSlot();

    std::string m_startPage{"index.html"};
    Settings m_settings;
    std::vector<Feature> m_features;
};

} // namespace container
