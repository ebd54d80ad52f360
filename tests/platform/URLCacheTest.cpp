/*
 * Tests the URL cache's folder on disk: where it sits under the sandbox root, that emptying it
 * keeps the folder, and that opening a cache removes half-written ".tmp-" entries nobody holds
 * while keeping locked ones and finished responses. Each test points the sandbox at a fresh
 * temporary folder before making the cache, since the cache folder is found from that root.
 */
#include "support/AppFixture.h"

#include <foundation/Sandbox.h>
#include <foundation/URLCache.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

using URLCacheTest = testing_support::PlatformFixture;

TEST_F(URLCacheTest, TheFolderIsEmptiedByRemovingAllResponses) {
    testing_support::TemporaryFolder folder;
    foundation::Sandbox::setRoot(folder.path());
    foundation::URLCache cache(8 << 20, 32 << 20, "nsurlcache");
    EXPECT_EQ(cache.folder(), folder.path() / "Library" / "Caches" / "nsurlcache");
    cache.storeCachedResponse("file:///a", "A");
    cache.storeCachedResponse("file:///b", "B");
    EXPECT_EQ(cache.cachedResponseCount(), 2u);
    cache.removeAllCachedResponses();
    EXPECT_EQ(cache.cachedResponseCount(), 0u);
    // Emptying removes the responses but not the folder, so later stores still have somewhere to
    // go.
    EXPECT_TRUE(std::filesystem::is_directory(cache.folder()));
}

TEST_F(URLCacheTest, OpeningTheCacheClearsWhatAKilledDeviceLeftBehind) {
    testing_support::TemporaryFolder folder;
    foundation::Sandbox::setRoot(folder.path());
    auto cacheFolder = folder.path() / "Library" / "Caches" / "nsurlcache";
    std::filesystem::create_directories(cacheFolder);
    auto at = [&](const char* name) { return (cacheFolder / name).string(); };
    std::ofstream(at("0123456789abcdef")) << "a response";
    std::ofstream(at("0123456789abcdef.tmp-Ab12Cd")) << "half a response";
    std::ofstream(at("fedcba9876543210.tmp-Ef34Gh")) << "another device's half";
    // An exclusive flock on this separate open descriptor stands for a writer still busy with the
    // entry; the cache must see the lock and leave that file alone.
    int otherDevice = ::open(at("fedcba9876543210.tmp-Ef34Gh").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(otherDevice, LOCK_EX), 0) << "as it holds it while writing";

    foundation::URLCache cache(8 << 20, 32 << 20, "nsurlcache");
    EXPECT_FALSE(std::filesystem::exists(at("0123456789abcdef.tmp-Ab12Cd")));
    EXPECT_TRUE(std::filesystem::exists(at("fedcba9876543210.tmp-Ef34Gh")));
    EXPECT_TRUE(std::filesystem::exists(at("0123456789abcdef")));
    ::close(otherDevice);
}

} // namespace
