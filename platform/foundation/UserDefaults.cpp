/*
 * Loads the app's defaults from a property-list file and writes each change back, with m_saving
 * tracking whether saves may go ahead. load resets that state and keeps the file's dictionary, or
 * starts empty when the file is missing. On a folder it refuses saving; a file that cannot be read
 * as a dictionary goes to keepAside, which renames it to the next FILE.unreadable-N and prunes
 * older copies. Refused lasts until the next load, so setObject then changes memory only. Failing
 * keeps a repeated failing save from logging until one succeeds.
 */
#include "UserDefaults.h"

#include "DeviceLog.h"
#include "Limits.h"
#include "PlatformReset.h"
#include "PropertyList.h"
#include "Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace foundation {

UserDefaults& UserDefaults::standard() {
    static KeptInstance<UserDefaults> defaults(ResetStep::Storage);
    return *defaults;
}

namespace {

struct AsideCopy {
    std::uint64_t number;
    std::filesystem::path path;
};

// What the file has been kept aside as, FILE.unreadable-N, oldest (lowest N) first.
std::vector<AsideCopy> asideCopies(const std::filesystem::path& file, std::error_code& error) {
    // A bare file name has no parent, so its copies are looked for in the working folder.
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    auto prefix = file.filename().string() + ".unreadable-";
    std::vector<AsideCopy> copies;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        auto name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size());
        std::uint64_t number = 0;
        // Only names whose whole suffix is decimal digits count: "FILE.unreadable-2.bak" and
        // "FILE.unreadable-" are passed over, and a number too large for 64 bits fails the parse.
        auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (!digits.empty() && problem == std::errc() && end == digits.data() + digits.size())
            copies.push_back({number, it->path()});
    }
    // Sorted by number, not by name, so copy 10 comes after copy 9.
    std::sort(copies.begin(), copies.end(), [](auto& a, auto& b) { return a.number < b.number; });
    return copies;
}

// A name after every copy kept so far, so the numbers tell the newest.
std::optional<AsideCopy> nextAsideCopy(const std::filesystem::path& file,
                                       const std::vector<AsideCopy>& copies) {
    // The next number follows the highest even when lower ones are free: with copies 1 and 3 the
    // file becomes copy 4. Past the largest 64-bit number the sum wraps to 0, which yields no
    // name.
    std::uint64_t number = copies.empty() ? 1 : copies.back().number + 1;
    if (number == 0)
        return std::nullopt;
    auto name = file;
    name += fmt::format(".unreadable-{}", number);
    return AsideCopy{number, name};
}

// Keeps the newest copies within limits::kMaxUnreadableCopies and limits::kMaxUnreadableCopiesBytes,
// the newest one whatever its size, and removes the older ones; returns how many went. Only regular
// files are counted or removed: anything else under such a name was not put there by a load.
std::size_t removeOlderCopies(const std::vector<AsideCopy>& copies) {
    std::size_t kept = 0, removed = 0;
    std::uintmax_t keptBytes = 0;
    bool full = false;
    // Walks newest first, and the first regular file is kept whatever its size. Once a limit is
    // reached every older copy goes, even a small one that would still fit: were the byte limit 10
    // and the sizes 8, 4 and 1 from newest, 8 stays and both 4 and 1 go.
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(copy->path, error)))
            continue;
        auto size = std::filesystem::file_size(copy->path, error);
        if (error)
            continue;
        full = full || (kept > 0 && (kept == limits::kMaxUnreadableCopies ||
                                     keptBytes + size > limits::kMaxUnreadableCopiesBytes));
        if (!full) {
            ++kept;
            keptBytes += size;
        } else if (std::filesystem::remove(copy->path, error)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace

void UserDefaults::load(const std::filesystem::path& file) {
    m_file = file;
    // Values and a Refused state from an earlier load are dropped before anything is read.
    m_values = PropertyList();
    m_saving = Saving::Allowed;
    if (!file.parent_path().empty())
        removeAbandonedTemporaries(file.parent_path());
    auto contents = readRegularFile(file.string());
    // A missing file is no problem: the defaults start empty and the first change creates the
    // file.
    if (!contents.bytes && contents.error == ENOENT)
        return; // no defaults yet
    if (contents.error == EISDIR) {
        m_saving = Saving::Refused;
        systemLog(fmt::format("user defaults at {} is a folder, not a file; left as it is, started empty, "
                              "and changes will not be saved",
                              file.string()));
        return;
    }
    std::string problem = contents.problem;
    if (contents.bytes) {
        auto read = readPropertyList(*contents.bytes);
        if (read.list && read.list->isDictionary()) {
            m_values = std::move(*read.list);
            return;
        }
        // A readable property list that is not a dictionary is kept aside like a damaged one.
        problem = read.list ? "not a dictionary" : read.error;
    }
    keepAside(problem);
}

// An unreadable file is never written over: it is renamed out of the way, or, when it cannot be,
// the defaults of this run stay unsaved.
void UserDefaults::keepAside(const std::string& problem) {
    std::error_code error;
    auto copies = asideCopies(m_file, error);
    // A folder that cannot be listed, or no free number, leaves the file where it is and saving
    // refused.
    auto aside = error ? std::nullopt : nextAsideCopy(m_file, copies);
    if (!error && !aside)
        error = std::make_error_code(std::errc::file_exists);
    if (!error)
        std::filesystem::rename(m_file, aside->path, error);
    if (!error) {
        // The new copy goes in as the newest, so removeOlderCopies always keeps it.
        copies.push_back(*aside);
        auto removed = removeOlderCopies(copies);
        systemLog(fmt::format("user defaults at {} could not be read ({}); kept as {} and started empty{}",
                              m_file.string(), problem, aside->path.string(),
                              removed ? fmt::format(" ({} older copies removed)", removed) : ""));
        return;
    }
    m_saving = Saving::Refused;
    systemLog(fmt::format("user defaults at {} could not be read ({}) nor kept aside ({}); left as it is, "
                          "started empty, and changes will not be saved",
                          m_file.string(), problem, error.message()));
}

Value UserDefaults::objectForKey(const std::string& key) const {
    return m_values.valueForKey(key);
}

bool UserDefaults::boolForKey(const std::string& key) const {
    // An absent key gives a null value, which boolValue cannot read, hence false.
    return boolValue(objectForKey(key)).value_or(false);
}

void UserDefaults::setObject(const std::string& key, const Value& value) {
    m_values.setValueForKey(key, value);
    synchronize();
}

bool UserDefaults::synchronize() {
    // Nothing is written before a load has named a file, nor after a load that refused saving.
    if (m_file.empty() || m_saving == Saving::Refused)
        return false;
    auto contents = m_values.xml();
    // The contents are checked against what a load accepts before writing, so no save produces a
    // file that the next start would keep aside.
    if (auto problem = propertyListRefusal(contents); !problem.empty()) {
        saveFailed(fmt::format("user defaults not saved to {}: a load would refuse the file ({}); what "
                               "is on disk stays as it was",
                               m_file.string(), problem));
        return false;
    }
    if (writeFileMakingFolder(m_file, contents)) {
        // A success ends a Failing run, so the next failure is logged again.
        m_saving = Saving::Allowed;
        return true;
    }
    saveFailed(
        fmt::format("user defaults could not be saved to {} ({})", m_file.string(), std::strerror(errno)));
    return false;
}

// Said once, not at every change, until a save succeeds again.
void UserDefaults::saveFailed(const std::string& message) {
    if (m_saving != Saving::Failing)
        systemLog(message);
    m_saving = Saving::Failing;
}

} // namespace foundation
