/*
 * Lists the visible controls of a window with their rectangles and reports, as sentences, which
 * ones cross an edge, overlap or cut off their caption. Both checks take a new list from
 * controlPlaces, so each call sees the window as it is at that moment. Rectangles are brought into
 * the client coordinates of the top window first, which lets controls in different panels be
 * compared directly. An empty result means that no fault was found.
 */
#include "WindowLayout.h"

#include <algorithm>

namespace tintwell::test {

namespace {

std::string classOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string textOf(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A window's rectangle, or its parent's client area, in `top`'s client coordinates.
RECT windowRectIn(HWND top, HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// GetClientRect answers in the window's own coordinates, starting at 0,0, so the mapping starts
// from the window and not from the screen as above.
RECT clientRectIn(HWND top, HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    MapWindowPoints(window, top, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A panel covers the controls in it, at any depth, so layoutFaults must not count such a pair as
// an overlap.
bool related(HWND a, HWND b) {
    return IsChild(a, b) || IsChild(b, a);
}

// The room a check box's or radio button's box takes before its caption: the box and the gap.
int buttonBoxRoom(HWND button) {
    const auto type = GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return GetSystemMetrics(SM_CXMENUCHECK) + 4;
    default:
        // A push button: its edges and some air on each side.
        return 8;
    }
}

} // namespace

std::string describe(const ControlPlace& place) {
    return place.className + " \"" + place.text + "\" (" + std::to_string(place.rect.left) + "," +
           std::to_string(place.rect.top) + ")-(" + std::to_string(place.rect.right) + "," +
           std::to_string(place.rect.bottom) + ")";
}

std::string listed(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

std::vector<ControlPlace> controlPlaces(HWND top) {
    struct Found {
        HWND top;
        std::vector<ControlPlace> places;
    } found{top, {}};
    // EnumChildWindows also visits children of children, and it returns only after the last
    // callback, so the callback can fill the local variable through its parameter.
    EnumChildWindows(
        top,
        [](HWND window, LPARAM param) -> BOOL {
            auto& f = *reinterpret_cast<Found*>(param);
            // This is false too when a parent is hidden, so controls on a hidden panel are left
            // out.
            if (IsWindowVisible(window))
                f.places.push_back(
                    {window, classOf(window), textOf(window), windowRectIn(f.top, window)});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.places;
}

std::vector<std::string> layoutFaults(HWND top) {
    const std::vector<ControlPlace> places = controlPlaces(top);
    std::vector<std::string> faults;
    for (const ControlPlace& place : places) {
        HWND parent = GetParent(place.window);
        if (!inside(place.rect, clientRectIn(top, parent))) {
            const std::string edge = parent == top
                                         ? std::string("the window")
                                         : describe({parent, classOf(parent), textOf(parent),
                                                     windowRectIn(top, parent)});
            faults.push_back(describe(place) + " crosses the edge of " + edge);
        }
    }
    // Starting b after a tests each pair once. Rectangles that merely touch do not intersect: one
    // ending at x = 80 beside one starting at 80 is no fault.
    for (std::size_t a = 0; a < places.size(); ++a) {
        for (std::size_t b = a + 1; b < places.size(); ++b) {
            RECT common{};
            if (!related(places[a].window, places[b].window) &&
                IntersectRect(&common, &places[a].rect, &places[b].rect))
                faults.push_back(describe(places[a]) + " overlaps " + describe(places[b]));
        }
    }
    return faults;
}

std::vector<std::string> captionFaults(HWND top) {
    std::vector<std::string> faults;
    for (const ControlPlace& place : controlPlaces(top)) {
        const bool button = lstrcmpiA(place.className.c_str(), "Button") == 0;
        const bool label = lstrcmpiA(place.className.c_str(), "Static") == 0 &&
                           (GetWindowLongPtrA(place.window, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
        if ((!button && !label) || place.text.empty()) continue;
        HDC dc = GetDC(place.window);
        // A null answer means the control draws in the system font, so the DC is then left as it
        // is.
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(place.window, WM_GETFONT, 0, 0));
        HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
        RECT text{};
        // DT_CALCRECT measures without drawing. The rectangle starts at 0,0, so right and bottom
        // become the caption's width and height; an ampersand that marks a shortcut key takes no
        // room.
        DrawTextA(dc, place.text.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
        if (previous) SelectObject(dc, previous);
        ReleaseDC(place.window, dc);
        const int room = button ? buttonBoxRoom(place.window) : 0;
        const int width = place.rect.right - place.rect.left;
        const int height = place.rect.bottom - place.rect.top;
        // A push button's caption 60 wide needs 60 + 8 = 68: a button 68 wide passes, one 67 wide
        // is reported.
        if (text.right + room > width || text.bottom > height)
            faults.push_back(describe(place) + " cuts its caption off: it needs " +
                             std::to_string(text.right + room) + " x " +
                             std::to_string(text.bottom));
    }
    return faults;
}

} // namespace tintwell::test
