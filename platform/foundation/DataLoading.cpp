#include "Data.h"

#include "URL.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>

namespace foundation {

namespace {

constexpr double kDefaultLoadTimeoutSeconds = 5;
constexpr long kMaxRedirects = 5;

double& timeoutSlot() {
    static double seconds = kDefaultLoadTimeoutSeconds;
    return seconds;
}

bool loadableScheme(const std::string& scheme) {
    return scheme == "file" || scheme == "http" || scheme == "https";
}

size_t append(char* bytes, size_t size, size_t count, void* sink) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(sink);
    out.insert(out.end(), bytes, bytes + size * count);
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

} // namespace

double Data::loadTimeoutSeconds() {
    return timeoutSlot();
}

void Data::setLoadTimeoutSeconds(double seconds) {
    timeoutSlot() = seconds > 0 ? seconds : kDefaultLoadTimeoutSeconds;
}

std::optional<Data> Data::withContentsOfURL(const URL& url) {
    if (!loadableScheme(url.scheme()))
        return std::nullopt;
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return std::nullopt;
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    auto* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
    // A web server may redirect to another web address, never to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::lround(loadTimeoutSeconds() * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
    if (curl_easy_perform(curl) != CURLE_OK)
        return std::nullopt;
    return Data(std::move(bytes));
}

} // namespace foundation
