/*
 * Makes a private copy of the sample bundle in a temporary folder and edits its text files in
 * place. Preferences of config.xml are taken out and inserted again, and exact texts of Info.plist
 * or config.xml are swapped. Each edit reads the whole file, changes it and writes it back, then
 * returns the copy so calls chain.
 */
#include "BundleCopy.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {
std::string readText(const fs::path& file) {
    // Binary mode keeps line endings byte for byte, so a rewrite changes only the edited text.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

BundleCopy::BundleCopy() {
    // overwrite_existing lets the copy fill the folder that TemporaryFolder has already created.
    fs::copy(sampleBundle(), path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

BundleCopy& BundleCopy::preference(const std::string& name, std::optional<std::string> value) {
    auto file = path() / "config.xml";
    auto text = readText(file);
    // Takes out every setting of the preference with the blanks before it; a value holds no quote.
    const std::string opening = "<preference name=\"" + name + "\" value=\"";
    // After each erase the search resumes where the erase started, since the rest of the text has
    // moved down.
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        auto end = text.find("\"/>", at + opening.size());
        if (end == std::string::npos)
            break;
        // Backs up over the blanks before the element, so no empty line is left. When only blanks
        // come before it, npos plus one wraps to 0.
        auto start = at == 0 ? 0 : text.find_last_not_of(" \t\r\n", at - 1) + 1;
        text.erase(start, end + 3 - start);
        at = start;
    }
    if (value) {
        auto at = text.find("<feature");
        // The new preference goes just before the first <feature, followed by a newline and
        // indent; only the value is escaped.
        text.insert(at, "<preference name=\"" + name + "\" value=\"" + escapeXml(*value) + "\"/>\n    ");
    }
    writeText(file, text);
    return *this;
}

BundleCopy& BundleCopy::info(const std::string& from, const std::string& to) {
    replace("Info.plist", from, to);
    return *this;
}

BundleCopy& BundleCopy::config(const std::string& from, const std::string& to) {
    replace("config.xml", from, to);
    return *this;
}

void BundleCopy::replace(const std::string& name, const std::string& from, const std::string& to) {
    auto file = path() / name;
    auto text = readText(file);
    auto at = text.find(from);
    // A text that is not found throws, so an edit that no longer matches the bundle fails loudly;
    // only the first occurrence is replaced.
    if (at == std::string::npos)
        throw std::logic_error(name + " has no " + from);
    writeText(file, text.replace(at, from.size(), to));
}

BundleCopy& BundleCopy::allOrientations() {
    // Widens the single portrait entry into all four orientation entries.
    return info("<string>UIInterfaceOrientationPortrait</string>",
                "<string>UIInterfaceOrientationPortrait</string>"
                "<string>UIInterfaceOrientationPortraitUpsideDown</string>"
                "<string>UIInterfaceOrientationLandscapeLeft</string>"
                "<string>UIInterfaceOrientationLandscapeRight</string>");
}

BundleCopy& BundleCopy::remove(const std::string& file) {
    fs::remove(path() / file);
    return *this;
}

BundleCopy& BundleCopy::place(const std::string& fixture, const std::string& name) {
    // Copies from the test data folder the build defines, replacing any file of that name in the
    // bundle.
    fs::copy_file(fs::path(VORSEL_TEST_DATA) / fixture, path() / name, fs::copy_options::overwrite_existing);
    return *this;
}

} // namespace testing_support
