// The decimal separator of the system's default locale: on Linux the environment's locale
// decides it (the Windows backend asks Windows; its tests are with the other Win32 tests).
#include "platform/SystemBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Sets LC_ALL for one test and puts the previous value back.
class ScopedLcAll {
public:
    explicit ScopedLcAll(const char* value) {
        if (const char* old = std::getenv("LC_ALL")) {
            m_previous = old;
        }
        ::setenv("LC_ALL", value, 1);
    }
    ~ScopedLcAll() {
        if (m_previous) {
            ::setenv("LC_ALL", m_previous->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> m_previous;
};

TEST(SystemDecimalSeparatorTest, FallsBackToThePointForAnUnknownLocale) {
    const ScopedLcAll lcAll("xx_NOWHERE.UTF-8");
    char separator = ',';
    EXPECT_NO_THROW(separator = systemDecimalSeparator());
    EXPECT_EQ(separator, '.');
}

TEST(SystemDecimalSeparatorTest, ThePosixLocaleUsesThePoint) {
    const ScopedLcAll lcAll("C");
    EXPECT_EQ(systemDecimalSeparator(), '.');
}

TEST(SystemDecimalSeparatorTest, AGermanLocaleUsesTheComma) {
    try {
        (void)std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed on this machine";
    }
    const ScopedLcAll lcAll("de_DE.UTF-8");
    EXPECT_EQ(systemDecimalSeparator(), ',');
}

} // namespace
