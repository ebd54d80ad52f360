#pragma once

#include "AppFixture.h"

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// A copy of the sample bundle that a test changes a little: a preference of config.xml, a line of
// Info.plist, an image file.
class BundleCopy {
public:
    BundleCopy();
    const std::filesystem::path& path() const { return m_folder.path(); }

    // Sets a container preference; nullopt takes it out.
    BundleCopy& preference(const std::string& name, std::optional<std::string> value);
    // Replaces a text of Info.plist or of config.xml (it must be there).
    BundleCopy& info(const std::string& from, const std::string& to);
    BundleCopy& config(const std::string& from, const std::string& to);
    // Lets the controller take every interface orientation.
    BundleCopy& allOrientations();
    BundleCopy& remove(const std::string& file);
    // Copies a file of tests/data into the bundle under `name`.
    BundleCopy& place(const std::string& fixture, const std::string& name);

private:
    void replace(const std::string& file, const std::string& from, const std::string& to);

    TemporaryFolder m_folder;
};

} // namespace testing_support
