/*
 * Tests how URLs are parsed from text and built from file paths: which texts are refused, that the
 * scheme is matched without regard to case, and that file paths are percent-encoded so they read
 * back unchanged.
 */
#include <foundation/URL.h>

#include <gtest/gtest.h>

#include <filesystem>

using foundation::URL;

namespace {

TEST(URLTest, MalformedTextsAreRefused) {
    for (const char* bad : {"", "has blank", "bad%zzescape", "quote\"d"})
        EXPECT_FALSE(URL::withString(bad)) << bad;
    auto url = URL::withString("File:///tmp/a%20b.png?x#y");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    EXPECT_EQ(url->path(), "/tmp/a b.png");
    EXPECT_EQ(URL::withString("wx123://pay?x=1")->scheme(), "wx123");
}

TEST(URLTest, FileURLsAreAbsoluteAndPercentEncoded) {
    // The space, the non-ASCII character, "#", "?" and "%" are all encoded, so none is later read
    // as a fragment, query or escape.
    auto url = URL::fileURLWithPath("/tmp/a b/中#?%.html");
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20b/%E4%B8%AD%23%3F%25.html");
    EXPECT_TRUE(URL::withString(url.absoluteString())) << "it parses as the text of a URL";
    EXPECT_EQ(url.path(), "/tmp/a b/中#?%.html");
    auto relative = URL::fileURLWithPath("bundle/www/index.html");
    EXPECT_EQ(relative.path(), (std::filesystem::current_path() / "bundle/www/index.html").string())
        << "a relative path is taken from the working folder, its first folder never read as a host";
}

} // namespace
