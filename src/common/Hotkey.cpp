/*
 * Turns a typed shortcut such as "Ctrl+Shift+K" into a Hotkey and back into text. parseHotkey
 * splits the text at each '+', looks up every part but the last as a modifier and the last as a
 * key, and gives either a Hotkey or the wording of the first error it meets. formatHotkey writes
 * the reverse in a fixed spelling. Both work from the same tables, kModifiers and kNamedKeys, in
 * which a modifier or key may have several names; parsing accepts all of them and formatting uses
 * the first.
 */
#include "common/Hotkey.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {

struct NamedModifier {
    std::string_view Name;
    HotkeyModifier Modifier;
};

// The first name of each is the one written.
constexpr std::array kModifiers{
    NamedModifier{"Ctrl", kHotkeyCtrl}, NamedModifier{"Control", kHotkeyCtrl},
    NamedModifier{"Alt", kHotkeyAlt},   NamedModifier{"Shift", kHotkeyShift},
    NamedModifier{"Win", kHotkeyWin},   NamedModifier{"Super", kHotkeyWin},
    NamedModifier{"Meta", kHotkeyWin},
};

struct NamedKey {
    std::string_view Name;
    HotkeyKey Key;
};

// A key's full name must stand before its short form, because formatHotkey writes the first match.
constexpr std::array kNamedKeys{
    NamedKey{"Space", HotkeyKey::Space},     NamedKey{"Insert", HotkeyKey::Insert},
    NamedKey{"Ins", HotkeyKey::Insert},      NamedKey{"Delete", HotkeyKey::Delete},
    NamedKey{"Del", HotkeyKey::Delete},      NamedKey{"Home", HotkeyKey::Home},
    NamedKey{"End", HotkeyKey::End},         NamedKey{"PageUp", HotkeyKey::PageUp},
    NamedKey{"PgUp", HotkeyKey::PageUp},     NamedKey{"PageDown", HotkeyKey::PageDown},
    NamedKey{"PgDown", HotkeyKey::PageDown}, NamedKey{"Left", HotkeyKey::Left},
    NamedKey{"Up", HotkeyKey::Up},           NamedKey{"Right", HotkeyKey::Right},
    NamedKey{"Down", HotkeyKey::Down},       NamedKey{"Pause", HotkeyKey::Pause},
};

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<HotkeyModifier> modifierNamed(std::string_view name) {
    for (const NamedModifier& modifier : kModifiers) {
        if (sameText(modifier.Name, name)) {
            return modifier.Modifier;
        }
    }
    return std::nullopt;
}

std::optional<HotkeyKey> keyNamed(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        // A letter or digit key is its own upper-case character code, so "k" and "K" both give
        // 0x4B.
        return static_cast<HotkeyKey>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    // A lone F was taken as a letter above. No name in kNamedKeys starts with F, so a failure here
    // can be final.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (char digit : name.substr(1)) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            number = number * 10 + (digit - '0');
        }
        // The first digit rules out F0 and spellings such as F05.
        if (name[1] != '0' && number >= 1 && number <= 24) {
            // Relies on F1 to F24 having consecutive codes: F5 is F1 + 4.
            return static_cast<HotkeyKey>(static_cast<int>(HotkeyKey::F1) + number - 1);
        }
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (sameText(key.Name, name)) {
            return key.Key;
        }
    }
    return std::nullopt;
}

// Built by appending: GCC 12 warns falsely of an overlapping copy in "literal" + string.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

HotkeyParse failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

int hotkeyFunctionNumber(HotkeyKey key) {
    const int offset = static_cast<int>(key) - static_cast<int>(HotkeyKey::F1);
    return offset >= 0 && offset < 24 ? offset + 1 : 0;
}

HotkeyParse parseHotkey(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        // An empty text is no error but the default Hotkey.
        return {Hotkey{}, {}};
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t plus = text.find('+', start);
        // Without a further '+', plus is npos and the count runs past the end, which substr cuts
        // to the rest.
        parts.push_back(trimmed(text.substr(start, plus - start)));
        if (plus == std::string_view::npos) {
            break;
        }
        start = plus + 1;
    }
    Hotkey hotkey;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty()) {
            return failure("a '+' with nothing before it");
        }
        const auto modifier = modifierNamed(parts[i]);
        if (!modifier) {
            // A known key in a modifier's place, as in "K+Ctrl", gets its own message.
            return failure(keyNamed(parts[i])
                               ? std::string("one key only, after the modifiers")
                               : quoted(parts[i]) + " is not Ctrl, Alt, Shift or Win");
        }
        // Modifiers are compared as bits, so "Ctrl+Control+K" counts as a repeat too.
        if ((hotkey.Modifiers & *modifier) != 0) {
            return failure(std::string(parts[i]) + " named twice");
        }
        hotkey.Modifiers |= *modifier;
    }
    const std::string_view last = parts.back();
    if (last.empty()) {
        return failure("no key after the last '+'");
    }
    // Catches "Ctrl+Shift", whose last part would otherwise be reported as an unknown key.
    if (modifierNamed(last)) {
        return failure("no key after the modifiers");
    }
    const auto key = keyNamed(last);
    if (!key) {
        return failure(quoted(last) + " is not a key Dorvane knows");
    }
    hotkey.Key = *key;
    // Shift alone does not count: "Shift+K" and "F5" are refused here.
    if ((hotkey.Modifiers & (kHotkeyCtrl | kHotkeyAlt | kHotkeyWin)) == 0) {
        return failure("a shortcut needs Ctrl, Alt or Win");
    }
    return {hotkey, {}};
}

std::string formatHotkey(const Hotkey& hotkey) {
    if (hotkey.off()) {
        return {};
    }
    std::string text;
    // The fixed order makes the spelling uniform: "shift+control+k" comes back as "Ctrl+Shift+K".
    for (const HotkeyModifier modifier : {kHotkeyCtrl, kHotkeyAlt, kHotkeyShift, kHotkeyWin}) {
        if ((hotkey.Modifiers & modifier) != 0) {
            for (const NamedModifier& named : kModifiers) {
                if (named.Modifier == modifier) {
                    text += std::string(named.Name) + "+";
                    break;
                }
            }
        }
    }
    const auto code = static_cast<unsigned>(hotkey.Key);
    // Letters and digits are written as their character code; a function key with a code below
    // 0x100 would be taken for a character here.
    if (code < 0x100) {
        text += static_cast<char>(code);
    } else if (const int number = hotkeyFunctionNumber(hotkey.Key); number != 0) {
        text += 'F';
        text += std::to_string(number);
    } else {
        for (const NamedKey& named : kNamedKeys) {
            if (named.Key == hotkey.Key) {
                text += named.Name;
                break;
            }
        }
    }
    return text;
}
