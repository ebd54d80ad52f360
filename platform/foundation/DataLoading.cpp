#include "Data.h"

#include "Files.h"
#include "Limits.h"
#include "Strings.h"
#include "URL.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// The network library is opened at the first web load rather than linked: with the thirty
// libraries it brings, linking it was most of the time every process took to start, and most runs
// never load from the web. Null when it cannot be opened or set up.
struct NetworkLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) setopt;
    decltype(&curl_easy_perform) perform;
    decltype(&curl_easy_cleanup) cleanup;
};

const NetworkLibrary* networkLibrary() {
    static const NetworkLibrary* opened = []() -> const NetworkLibrary* {
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        auto find = [library]<typename Function>(Function*& function, const char* name) {
            function = reinterpret_cast<Function*>(::dlsym(library, name));
            return function != nullptr;
        };
        static NetworkLibrary functions{};
        decltype(&curl_global_init) globalInit = nullptr;
        if (!find(globalInit, "curl_global_init") || !find(functions.easyInit, "curl_easy_init") ||
            !find(functions.setopt, "curl_easy_setopt") || !find(functions.perform, "curl_easy_perform") ||
            !find(functions.cleanup, "curl_easy_cleanup") || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &functions;
    }();
    return opened;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { networkLibrary()->cleanup(handle); }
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
    const auto* network = networkLibrary();
    if (!network)
        return std::nullopt;
    std::unique_ptr<CURL, EasyDeleter> handle(network->easyInit());
    if (!handle)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    auto* curl = handle.get();
    network->setopt(curl, CURLOPT_URL, url.absoluteString().c_str());
    network->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A web server may redirect to another web address, never to a local file.
    network->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    network->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    network->setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    network->setopt(curl, CURLOPT_FAILONERROR, 1L);
    network->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    network->setopt(curl, CURLOPT_TIMEOUT_MS, std::lround(loadTimeoutSeconds() * 1000));
    network->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(loadSizeLimit()));
    network->setopt(curl, CURLOPT_WRITEFUNCTION, append);
    network->setopt(curl, CURLOPT_WRITEDATA, &bytes);
    if (network->perform(curl) != CURLE_OK)
        return std::nullopt;
    return Data(std::move(bytes));
}

} // namespace foundation
