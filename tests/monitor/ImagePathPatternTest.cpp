// The image folder pattern: the folder written as the chat's file addresses write it, then
// escaped; and the shared copy that every monitor sets and reads.
#include "monitor/ImagePathPattern.h"

#include "common/Regex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ImagePathPatternTest, BuildsTheAddressFormEscaped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(C:\Documents and Settings\All Users\Application Data\)",
         "C:/Documents%20and%20Settings/All%20Users/Application%20Data/"},
        {R"(C:\ProgramData\)", "C:/ProgramData/"},
        {"", ""},
        // Points and brackets are escaped; blanks become %20 before escaping.
        {R"(D:\Data (x86)\v1.2\)", R"(D:/Data%20\(x86\)/v1\.2/)"},
        {R"(E:\[shared]\{a+b}\)", R"(E:/\[shared\]/\{a\+b\}/)"},
        // Forward slashes stay, and a backslash never survives to be escaped.
        {R"(C:/mixed\path\)", "C:/mixed/path/"},
        {"  ", "%20%20"},
    };
    for (const auto& [folder, pattern] : cases) {
        EXPECT_EQ(buildImagePathPattern(folder), pattern) << folder;
    }
}

TEST(ImagePathPatternTest, PatternMatchesTheChatsImageAddress) {
    const std::string pattern =
        buildImagePathPattern(R"(C:\Documents and Settings\All Users\Application Data (1.0)\)");
    const std::string address = "<img src=\"file:///C:/Documents%20and%20Settings/All%20Users/"
                                "Application%20Data%20(1.0)/MANSION/Villa/images/suit_club.png\">";
    const Regex regex("file:///" + pattern + "MANSION/", RegexOption::Caseless);
    EXPECT_TRUE(regex.Search(address));
    // The escaped point stands for a point only.
    EXPECT_FALSE(regex.Search("file:///C:/Documents%20and%20Settings/All%20Users/"
                              "Application%20Data%20(1x0)/MANSION/"));
}

TEST(ImagePathPatternTest, SharedValueIsWhatWasLastSet) {
    setImagePathPattern("C:/First/");
    EXPECT_EQ(ImagePathPattern(), "C:/First/");
    setImagePathPattern("");
    EXPECT_EQ(ImagePathPattern(), "");
}

TEST(ImagePathPatternTest, ReadersNeverSeeAHalfWrittenValue) {
    // Monitors starting together write while others read; every read must be one whole value.
    const std::string a(300, 'a');
    const std::string b(500, 'b');
    setImagePathPattern(a);
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                setImagePathPattern((i + t) % 2 == 0 ? a : b);
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                const std::string seen = ImagePathPattern();
                if (seen != a && seen != b) {
                    torn = true;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(torn.load());
}

} // namespace
