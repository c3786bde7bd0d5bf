#pragma once
// Window positions kept across runs: SaveWndRect when a window is destroyed,
// RestoreWndRect when it is first shown, under a section ("windows") and a key
// of the framework's profile store (the registry on Windows).
//
// Stored form: the text "left,top,right,bottom" in screen pixels; the whole
// rectangle is always saved.
//
// `kind` says what RestoreWndRect applies, as a set of bits:
//   1 kPosition  the top-left corner
//   2 kWidth     the width          4 kHeight  the height
//   8 kOnScreen  a place partly off its screen is pulled in, so the window
//                lies on the screen it overlaps most (as far as it fits)
// Dialogs (fixed size) pass 9: position, kept on screen. The help viewer,
// which the user sizes, passes 15.
//
// What is ignored rather than applied (the window then keeps its place):
//   - an entry that is missing or not four integers, a rectangle of zero or
//     negative size, coordinates beyond +-kMaxCoordinate or a side longer
//     than kMaxSide;
//   - a place where the top of the window (its caption, by which the user
//     drags it) would not lie on any screen's work area over at least
//     kMinCaptionWidth x kMinCaptionHeight pixels (or the whole window when
//     it is smaller): a place on a monitor that is no longer attached, or
//     one that is plainly wrong.
// A minimised window is not saved: its rectangle is the platform's parking
// place for minimised windows, not a place to come back to, and the place
// saved before stays.

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;
class CWinApp;

class PersistentWnd {
public:
    enum Kind : int {
        kPosition = 1,
        kWidth = 2,
        kHeight = 4,
        kOnScreen = 8,
        kDialog = kPosition | kOnScreen,                       // 9
        kSizable = kPosition | kWidth | kHeight | kOnScreen,  // 15
    };
    static constexpr LONG kMaxCoordinate = 100000;
    static constexpr LONG kMaxSide = 20000;
    static constexpr LONG kMinCaptionWidth = 40;
    static constexpr LONG kMinCaptionHeight = 8;
    static constexpr LONG kCaptionHeight = 24;

    PersistentWnd() = delete;

    // Stores the window's rectangle under section/key. False when there is no
    // window, it is minimised, or the store refused the value. `app` null:
    // the running application's store.
    static bool SaveWndRect(const CString& section, const CString& key, CWnd* window, int kind,
                            CWinApp* app = nullptr);
    // Applies the stored rectangle as `kind` says. True when the window was
    // placed from the store; false when nothing usable was stored (the
    // window is not moved).
    static bool RestoreWndRect(const CString& section, const CString& key, CWnd* window, int kind,
                               CWinApp* app = nullptr);

    // The rules above, for a stored text and a window at `current`: the
    // rectangle to apply, or false to leave the window where it is.
    static bool ParseStoredRect(const CString& text, RECT* rect);
    static bool PlaceFromStored(const RECT& stored, const RECT& current, int kind, RECT* placed);
};
