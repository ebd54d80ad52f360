#include <foundation/LastRead.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using foundation::LastRead;

// What is read is shared only with a read of the very same bytes; a failed read keeps nothing.
TEST(LastReadTest, OnlyTheSameBytesShareWhatWasRead) {
    LastRead<std::string> last;
    int reads = 0;
    auto upper = [&](const std::string& bytes) {
        ++reads;
        if (bytes == "bad")
            throw std::runtime_error("refused");
        return "read " + bytes;
    };
    auto first = last.get("a", upper);
    EXPECT_EQ(*first, "read a");
    EXPECT_EQ(last.get("a", upper), first) << "the same bytes share";
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(*last.get("ab", upper), "read ab") << "other bytes, even sharing a beginning, are read";
    EXPECT_THROW(last.get("bad", upper), std::runtime_error);
    EXPECT_THROW(last.get("bad", upper), std::runtime_error) << "a refusal is not kept";
    EXPECT_EQ(*last.get("a", upper), "read a");
    EXPECT_EQ(reads, 5);
    EXPECT_EQ(*first, "read a") << "what was handed out stays as it was";
}

} // namespace
