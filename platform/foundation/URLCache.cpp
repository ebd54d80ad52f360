#include "URLCache.h"

#include "DeviceLog.h"
#include "Files.h"
#include "Sandbox.h"

#include "PlatformReset.h"

#include <fmt/format.h>

#include <cerrno>
#include <functional>

namespace foundation {

namespace {
std::shared_ptr<URLCache>& sharedSlot() {
    static KeptInstance<std::shared_ptr<URLCache>> cache(ResetStep::Caches);
    return *cache;
}
} // namespace

URLCache::URLCache(long long memoryCapacity, long long diskCapacity, std::string diskPath)
    : m_memoryCapacity(memoryCapacity), m_diskCapacity(diskCapacity), m_diskPath(std::move(diskPath)),
      m_folder(Sandbox::caches() / m_diskPath) {
    // A device killed while it stored a response left its temporary behind; one storing now keeps
    // its. A folder made just now has nothing in it.
    if (!makeFolders(m_folder))
        removeAbandonedTemporaries(m_folder);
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

void URLCache::storeCachedResponse(const std::string& url, const std::string& body) {
    // The folder is made with the cache; should it have gone since, it is made again.
    writeFileMakingFolder(fmt::format("{}/{:016x}", m_folder.native(), std::hash<std::string>{}(url)), body);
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
    emptyFolder(m_folder);
    DeviceLog::shared().emit(
        "kit", {{"kit", "system"}, {"op", "url-cache-cleared"}, {"args", nlohmann::json::object()}});
}

} // namespace foundation
