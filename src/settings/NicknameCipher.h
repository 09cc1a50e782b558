// The light cipher of stored nicknames: every byte shifted by one fixed amount, modulo 256.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The key text the entries have always been written with; kept as the default of the
// setting that can replace it.
inline constexpr std::string_view kDefaultNicknameKey = "3hwd#lun";

class NicknameCipher {
public:
    // The shift is the sum of the key's bytes modulo 128, so one key always gives the same
    // shift, for enciphering and deciphering alike (104 for the default key). Below 128, a
    // shift never turns a printable ASCII character into a blank, a quote or a line break,
    // which the settings file could not keep at the ends of a value or at all.
    explicit NicknameCipher(std::string_view keyText);

    std::string encipher(std::string_view text) const;
    std::string decipher(std::string_view text) const;
    std::uint8_t Shift() const { return m_shift; }

private:
    std::uint8_t m_shift = 0;
};
