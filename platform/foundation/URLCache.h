#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace foundation {

// A cache of URL responses kept in memory and in a folder of the app's caches. Responses are
// written as files in that folder; `removeAllCachedResponses` empties it.
class URLCache {
public:
    URLCache(long long memoryCapacity, long long diskCapacity, std::string diskPath);

    static std::shared_ptr<URLCache> sharedURLCache();
    static void setSharedURLCache(std::shared_ptr<URLCache> cache);

    long long memoryCapacity() const { return m_memoryCapacity; }
    long long diskCapacity() const { return m_diskCapacity; }
    const std::string& diskPath() const { return m_diskPath; }
    const std::filesystem::path& folder() const { return m_folder; }

    void storeCachedResponse(const std::string& url, const std::string& body);
    std::size_t cachedResponseCount() const;
    void removeAllCachedResponses();

private:
    long long m_memoryCapacity;
    long long m_diskCapacity;
    std::string m_diskPath;
    std::filesystem::path m_folder; // in the caches of the data folder the cache was made in
};

} // namespace foundation
