// Building the simulated clients' table windows and their controls.
#include "sim/TableWindows.h"

#include <tuple>

namespace {

// Builds the window trees of the two simulated clients in the registry, along with the controls
// that come and go with the user's turns. The tree builders return a TableWindowSet whose Chain
// runs from the table window down to the browser's parent, and createChainDecoy later uses that
// path to place a look-alike window. The control builders need a button bar and return handles
// paired with kinds, which the caller has to keep. When a new turn follows an ended one,
// reuseHiddenControls can move the new controls onto the old hidden windows, so that their handles
// live on.
constexpr std::int32_t kButtonWidth = 128;
constexpr std::int32_t kButtonHeight = 34;

// Places a control by its lower left corner, with y growing downwards, so a change of height
// leaves the bottom edge in place. For example, at(264, 526) gives {264, 492, 392, 526}.
WindowRect at(std::int32_t left, std::int32_t bottom, std::int32_t width = kButtonWidth,
              std::int32_t height = kButtonHeight) {
    return {left, bottom - height, left + width, bottom};
}

// Adds kStyleChild to whatever style is passed, so callers give only the extra bits. The rectangle
// is in the parent's coordinates. No process id is set here; only topLevel sets one.
WindowHandle child(WindowRegistry& windows, WindowHandle parent, std::string className,
                   std::string text, WindowRect rect, std::uint32_t style = 0,
                   std::int32_t controlId = 0) {
    NewWindow window;
    window.Parent = parent;
    window.ClassName = std::move(className);
    window.Text = std::move(text);
    window.Rect = rect;
    window.Style = kStyleChild | style;
    window.ControlId = controlId;
    return windows.create(window);
}

WindowHandle topLevel(WindowRegistry& windows, std::uint32_t processId, const std::string& title,
                      WindowRect screenRect) {
    NewWindow window;
    window.ClassName = std::string(kTableWindowClass);
    window.Text = title;
    window.Rect = screenRect;
    window.ProcessId = processId;
    window.Style = kStyleOverlappedWindow;
    return windows.create(window);
}

} // namespace

std::string_view ControlText(ControlKind kind) {
    switch (kind) {
    case ControlKind::Check:
        return "Check";
    case ControlKind::Fold:
        return "Fold";
    case ControlKind::Bet:
        return "Bet";
    case ControlKind::Call:
        return "Call";
    case ControlKind::Raise:
        return "Raise";
    case ControlKind::Pot:
        return "Pot";
    // Pre-action controls have no common caption; createPreActionBoxes passes its own texts.
    case ControlKind::PreAction:
        return "";
    }
    return "";
}

// Kept apart from the tree builders so that a browser can be created again under a DocObject view
// that is still there. The caller must store the returned handle in the set itself.
WindowHandle createBrowserWindow(WindowRegistry& windows, WindowHandle docObjectView) {
    return child(windows, docObjectView, std::string(kBrowserWindowClass), "", {0, 0, 320, 170});
}

TableWindowSet createMansionTableWindows(WindowRegistry& windows, std::uint32_t processId,
                                         const std::string& title, WindowRect screenRect) {
    TableWindowSet set;
    set.Table = topLevel(windows, processId, title, screenRect);
    const WindowHandle afx = child(windows, set.Table, "AfxWnd70", "", {0, 0, 780, 560});
    const WindowHandle frame = child(windows, afx, "AfxFrameOrView70", "", {0, 0, 780, 560});
    const WindowHandle embedding =
        child(windows, frame, "Shell Embedding", "", {10, 380, 330, 550});
    set.DocObjectView = child(windows, embedding, "Shell DocObject View", "", {0, 0, 320, 170});
    set.Browser = createBrowserWindow(windows, set.DocObjectView);
    // The order is outermost first and the browser is left out. createChainDecoy depends on both:
    // it takes one entry as the parent and the next entry's class as the one to copy.
    set.Chain = {set.Table, afx, frame, embedding, set.DocObjectView};
    // The bar sits away from the table's corner, so its buttons' places differ from their
    // places in the table window's own coordinates.
    set.ButtonBar = child(windows, set.Table, std::string(kButtonBarClass), "", {16, 20, 776, 560});
    // Clear of the window's lower edge, whatever height the system's caption takes.
    child(windows, set.ButtonBar, "Button", "Sit out next hand", at(600, 530, 150, 18),
          kButtonAutoCheckBox, 1200);
    child(windows, set.Table, "Static", title, {0, 0, 400, 18});
    return set;
}

// This client's tree has no button bar, so ButtonBar is not set here and the control builders have
// no parent to use. The chain has three entries against Mansion's five, so decoy depths run from 0
// to 2.
TableWindowSet createCDPokerTableWindows(WindowRegistry& windows, std::uint32_t processId,
                                         const std::string& title, WindowRect screenRect) {
    TableWindowSet set;
    set.Table = topLevel(windows, processId, title, screenRect);
    child(windows, set.Table, "Static", title, {0, 0, 400, 18});
    const WindowHandle embedding =
        child(windows, set.Table, "Shell Embedding", "", {10, 380, 330, 550});
    set.DocObjectView = child(windows, embedding, "Shell DocObject View", "", {0, 0, 320, 170});
    set.Browser = createBrowserWindow(windows, set.DocObjectView);
    set.Chain = {set.Table, embedding, set.DocObjectView};
    return set;
}

// Returns five controls in either case: Fold, then Check and Bet or Call and Raise, then the Pot
// button and the amount box. Bet and Call share the same place, so position alone does not tell
// which one is shown; text and id do.
std::vector<TableControl> createActionControls(WindowRegistry& windows, WindowHandle buttonBar,
                                               bool canCheck) {
    std::vector<TableControl> controls;
    const auto button = [&](ControlKind kind, std::int32_t left, std::int32_t bottom,
                            std::int32_t id) {
        controls.push_back({child(windows, buttonBar, "Button", std::string(ControlText(kind)),
                                  at(left, bottom), kStyleTabStop | kButtonPush, id),
                            kind});
    };
    button(ControlKind::Fold, 264, 526, 1001);
    if (canCheck) {
        button(ControlKind::Check, 264, 452, 1002);
        button(ControlKind::Bet, 408, 452, 1003);
    } else {
        button(ControlKind::Call, 408, 452, 1004);
        button(ControlKind::Raise, 408, 526, 1005);
    }
    controls.push_back({child(windows, buttonBar, "Button", "Pot", at(336, 400, 56, 24),
                              kStyleTabStop | kButtonPush, 1006),
                        ControlKind::Pot});
    // The amount box is no button; the assistant must pass it over.
    controls.push_back(
        {child(windows, buttonBar, "Edit", "", at(408, 400, 128, 24), kStyleTabStop, 1007),
         ControlKind::PreAction});
    return controls;
}

// Fold and Call have the same places, styles and ids as in createActionControls, so a change to
// either there has to be repeated here.
std::vector<TableControl> createAllInControls(WindowRegistry& windows, WindowHandle buttonBar) {
    std::vector<TableControl> controls;
    for (const auto& [kind, left, bottom, id] : {std::tuple{ControlKind::Fold, 264, 526, 1001},
                                                 std::tuple{ControlKind::Call, 408, 452, 1004}}) {
        controls.push_back({child(windows, buttonBar, "Button", std::string(ControlText(kind)),
                                  at(left, bottom), kStyleTabStop | kButtonPush, id),
                            kind});
    }
    return controls;
}

// Moves each fresh control onto a hidden window of the same class where one is left, preferring
// the same kind and otherwise taking the first. With Fold, Check, Bet, Pot and the amount box
// hidden, a fresh Call takes over the Check window and Raise the Bet window, while the others find
// their own kind. Reused entries leave the hidden list; fresh controls without a partner keep
// their new windows.
std::vector<TableControl> reuseHiddenControls(WindowRegistry& windows,
                                              std::vector<TableControl> fresh,
                                              std::vector<TableControl>& hidden) {
    const auto className = [&windows](WindowHandle handle) {
        const SimWindow* window = windows.Find(handle);
        return window != nullptr ? window->ClassName : std::string();
    };
    for (TableControl& control : fresh) {
        const SimWindow* source = windows.Find(control.Handle);
        if (source == nullptr) {
            continue;
        }
        auto match = hidden.end();
        for (auto it = hidden.begin(); it != hidden.end(); ++it) {
            // The class is not among the properties copied below, so an edit box must never stand
            // in for a button. A hidden window that no longer exists yields an empty name and is
            // passed over too.
            if (className(it->Handle) != source->ClassName) {
                continue;
            }
            if (it->Kind == control.Kind) {
                match = it;
                break;
            }
            if (match == hidden.end()) {
                match = it;
            }
        }
        if (match == hidden.end()) {
            continue;
        }
        SimWindow* reused = windows.Find(match->Handle);
        reused->Text = source->Text;
        reused->Rect = source->Rect;
        // The visible bit stays off until setVisible at the end, after the fresh window is
        // destroyed, so the two are not shown in the same place together.
        reused->Style = source->Style & ~kStyleVisible;
        reused->ControlId = source->ControlId;
        reused->Checked = false;
        // Taken before the erase, which invalidates match.
        const WindowHandle handle = match->Handle;
        hidden.erase(match);
        // Everything needed from source has been copied by now; the pointer must not be used after
        // this call.
        windows.destroy(control.Handle);
        control.Handle = handle;
        windows.setVisible(handle, true);
    }
    return fresh;
}

// Adds a sibling to the chain window below the given depth, with the same class. In the Mansion
// tree, depth 0 puts a second AfxWnd70 under the table window, and depth 4 puts a second browser
// window under the DocObject view. The chain's windows must still exist, as the class is read from
// the registry.
WindowHandle createChainDecoy(WindowRegistry& windows, const TableWindowSet& set,
                              std::size_t depth) {
    // Also covers an empty chain, and keeps the index into the chain valid.
    if (depth >= set.Chain.size()) {
        return kNoWindow;
    }
    const WindowHandle parent = set.Chain[depth];
    const bool last = depth + 1 == set.Chain.size();
    NewWindow window;
    window.Parent = parent;
    window.ClassName =
        last ? std::string(kBrowserWindowClass) : windows.Find(set.Chain[depth + 1])->ClassName;
    window.Rect = {0, 0, 320, 170};
    window.Style = kStyleChild;
    // Only the decoy beside the real browser is hidden; those higher up are visible.
    window.Visible = !last;
    window.First = true;
    return windows.create(window);
}

std::vector<TableControl> createPreActionBoxes(WindowRegistry& windows, WindowHandle buttonBar) {
    std::vector<TableControl> boxes;
    // The bottom edges come out at 452, 489 and 526, with ids 1101 to 1103. All three boxes have
    // the kind PreAction, so only text, id or place tells them apart.
    std::int32_t bottom = 452;
    std::int32_t id = 1101;
    for (const char* text : {"Check/Fold", "Check", "Call Any"}) {
        boxes.push_back({child(windows, buttonBar, "Button", text, at(20, bottom, 150, 20),
                               kStyleTabStop | kButtonAutoCheckBox, id++),
                         ControlKind::PreAction});
        bottom += 37;
    }
    return boxes;
}
