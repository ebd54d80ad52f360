#include "support/AppFixture.h"

#include <foundation/Sandbox.h>
#include <foundation/URLCache.h>

#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_TRUE(std::filesystem::is_directory(cache.folder()));
}

} // namespace
