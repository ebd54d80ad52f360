#include "URLCache.h"

#include "DeviceLog.h"
#include "Files.h"
#include "Sandbox.h"

#include <fmt/format.h>

#include "PlatformReset.h"
#include <functional>
#include <vector>

namespace foundation {

namespace {
std::shared_ptr<URLCache>& sharedSlot() {
    static KeptInstance<std::shared_ptr<URLCache>> cache(ResetStep::Caches);
    return *cache;
}
} // namespace

URLCache::URLCache(long long memoryCapacity, long long diskCapacity, std::string diskPath)
    : m_memoryCapacity(memoryCapacity), m_diskCapacity(diskCapacity), m_diskPath(std::move(diskPath)) {
    std::error_code ignored;
    std::filesystem::create_directories(folder(), ignored);
    // A device killed while it stored a response left its temporary behind; one storing now keeps its.
    removeAbandonedTemporaries(folder());
}

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
    auto& cache = sharedSlot();
    if (!cache)
        cache = std::make_shared<URLCache>(512 * 1024, 10 * 1024 * 1024, "default-url-cache");
    return cache;
}

void URLCache::setSharedURLCache(std::shared_ptr<URLCache> cache) {
    sharedSlot() = std::move(cache);
    if (sharedSlot())
        DeviceLog::shared().emit("kit", {{"kit", "system"},
                                         {"op", "url-cache"},
                                         {"args",
                                          {{"memory", sharedSlot()->memoryCapacity()},
                                           {"disk", sharedSlot()->diskCapacity()},
                                           {"path", sharedSlot()->diskPath()}}}});
}

std::filesystem::path URLCache::folder() const {
    return Sandbox::caches() / m_diskPath;
}

void URLCache::storeCachedResponse(const std::string& url, const std::string& body) {
    auto name = fmt::format("{:016x}", std::hash<std::string>{}(url));
    writeFileAtomically((folder() / name).string(), body);
}

std::size_t URLCache::cachedResponseCount() const {
    std::error_code error;
    std::size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

void URLCache::removeAllCachedResponses() {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (auto it = std::filesystem::directory_iterator(folder(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        entries.push_back(it->path());
    for (auto& entry : entries)
        std::filesystem::remove_all(entry, error);
    DeviceLog::shared().emit(
        "kit", {{"kit", "system"}, {"op", "url-cache-cleared"}, {"args", nlohmann::json::object()}});
}

} // namespace foundation
