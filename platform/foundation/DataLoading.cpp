#include "Data.h"

#include "Files.h"
#include "Limits.h"
#include "Strings.h"
#include "URL.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>

namespace foundation {

namespace {

constexpr long kMaxRedirects = 5;

double& timeoutSlot() {
    static double seconds = limits::kLoadTimeoutSeconds;
    return seconds;
}

std::size_t& sizeLimitSlot() {
    static std::size_t bytes = limits::kMaxReadBytes;
    return bytes;
}

bool loadableScheme(const std::string& scheme) {
    return scheme == "file" || scheme == "http" || scheme == "https";
}

// Stops the transfer (by taking fewer bytes than offered) once the body would pass the limit, so
// an endless body costs no more than the limit.
size_t append(char* bytes, size_t size, size_t count, void* sink) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(sink);
    auto length = size * count;
    if (length > sizeLimitSlot() - out.size())
        return 0;
    out.insert(out.end(), bytes, bytes + length);
    return length;
}

// A file URL names a file of this machine: no host, or "localhost".
bool namesLocalFile(const URL& url) {
    auto rest = std::string_view(url.absoluteString()).substr(url.scheme().size() + 1);
    if (!rest.starts_with("//"))
        return true;
    auto host = rest.substr(2, rest.find('/', 2) - 2);
    return host.empty() || toLower(std::string(host)) == "localhost";
}

std::optional<Data> loadFile(const URL& url) {
    if (!namesLocalFile(url))
        return std::nullopt;
    auto contents = readRegularFile(url.path(), Data::loadSizeLimit(), Data::loadTimeoutSeconds());
    if (!contents.bytes)
        return std::nullopt;
    return Data(*contents.bytes);
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

} // namespace

double Data::loadTimeoutSeconds() {
    return timeoutSlot();
}

void Data::setLoadTimeoutSeconds(double seconds) {
    timeoutSlot() = seconds > 0 ? seconds : limits::kLoadTimeoutSeconds;
}

std::size_t Data::loadSizeLimit() {
    return sizeLimitSlot();
}

void Data::setLoadSizeLimit(std::size_t bytes) {
    sizeLimitSlot() = bytes;
}

std::optional<Data> Data::withContentsOfURL(const URL& url) {
    if (!loadableScheme(url.scheme()))
        return std::nullopt;
    if (url.isFileURL()) // read here: the library would open a named pipe and wait on it for ever
        return loadFile(url);
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return std::nullopt;
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    auto* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A web server may redirect to another web address, never to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::lround(loadTimeoutSeconds() * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(loadSizeLimit()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
    if (curl_easy_perform(curl) != CURLE_OK)
        return std::nullopt;
    return Data(std::move(bytes));
}

} // namespace foundation
