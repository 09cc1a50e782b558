/*
 * Sorts a window into a numbered kind by its class name, and for buttons by its style bits, then
 * fills the caller's record. What cannot be read is left as the caller had it, so a reused record
 * can keep an older Rect or Text.
 */
#include "common/WindowDetails.h"

#include <algorithm>
#include <cctype>

namespace {

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Button styles: the low bits tell push buttons, check boxes, radio buttons and group boxes.
std::uint8_t buttonKind(std::uint32_t style) {
    switch (style & kButtonTypeMask) {
    case 2: // check box
    case 3: // auto check box
    case 5: // three-state
    case 6: // auto three-state
        return 2;
    case 4: // radio button
    case 9: // auto radio button
        return 3;
    case 7: // group box
        return 4;
    // Every remaining type, plain push buttons (0 and 1) included, counts as kind 1.
    default:
        return 1;
    }
}

} // namespace

void readWindowDetails(IWindowSystem& windows, WindowHandle window, WindowDetails& info) {
    const auto className = windows.isWindow(window) ? windows.ClassName(window) : std::string();
    if (className.empty()) {
        // Kind 0 marks a handle that is no window or gave no class name; no other field is
        // touched.
        info.Kind = 0;
        return;
    }
    if (const auto rect = windows.windowRectInParent(window)) {
        info.Rect = *rect;
    }
    // Cleared first, since only kinds 2 and 3 ask for the tick below.
    info.Checked = false;
    info.ClassName = className;
    const auto style = windows.windowStyle(window);
    info.Id = windows.ControlId(window);

    std::string upper = className;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The first hit wins, so the order matters: "RichEdit20W" also contains "EDIT" and must meet
    // the RICHEDIT test first to become 12 rather than 6 or 7.
    if (contains(upper, "BUTTON") || contains(upper, "CHECKBOX") || contains(upper, "GROUP")) {
        info.Kind = buttonKind(style);
        if (info.Kind == 2 || info.Kind == 3) {
            info.Checked = windows.isChecked(window);
        }
    } else if (contains(upper, "RICHEDIT")) {
        info.Kind = 12;
    } else if (contains(upper, "RICH") && contains(upper, "EDIT")) {
        info.Kind = 13;
    } else if (contains(upper, "EDIT") || contains(upper, "MEMO")) {
        info.Kind = (style & kStyleMultiLine) != 0 ? 7 : 6;
    } else if (contains(upper, "STATIC")) {
        info.Kind = 8;
    } else if (contains(upper, "LISTBOX")) {
        info.Kind = 9;
    } else if (contains(upper, "SCROLLBAR")) {
        info.Kind = 10;
    } else if (contains(upper, "COMBOBOX")) {
        info.Kind = 11;
    } else if (contains(upper, "TREEVIEW")) {
        info.Kind = 14;
    } else if (contains(upper, "LISTVIEW")) {
        info.Kind = 15;
    } else if (contains(upper, "TABCONTROL")) {
        info.Kind = 16;
    } else if (contains(upper, "TRACKBAR")) {
        info.Kind = 17;
    } else if (contains(upper, "PROGRESS")) {
        info.Kind = 18;
    } else {
        info.Kind = 19;
    }

    // Kind 12 is never asked for its text. For the others an empty text, or one above 32768 bytes,
    // leaves info.Text unchanged.
    if (info.Kind != 12) {
        auto text = windows.WindowText(window);
        if (!text.empty() && text.size() < 32769) {
            info.Text = std::move(text);
        }
    }
}
