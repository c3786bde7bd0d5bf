#pragma once
// Name and number helpers shared by the host link, the arm and the tools.

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class StringHelper {
public:
    // Whether two names are the same name: TRUE (nonzero) when they match.
    // Rule: blanks (spaces and tabs) before and after a name are ignored, and
    // letters compare without regard to case (ASCII letters; other characters
    // must match exactly). Blanks inside a name count, one for one, so
    // "Geom Trigger" matches " geom trigger " but not "GeomTrigger" or
    // "Geom  Trigger". Operators type names into Korvane and into prompts;
    // a stray capital or a trailing blank must not make a second joint set
    // or fail a mode selection.
    static BOOL NameCompare(const CString& a, const CString& b);

    // Steps the number at the end of a name by delta.
    // 1. The number text is the run of decimal digits and '-' at the end of
    //    the name; the prefix is everything before it.
    // 2. n is the number text read as a C integer (a leading '-' and the
    //    digits that follow; 0 for an empty or non-numeric text, such as "-"
    //    or "--3"), so "A-3" holds -3 and "P1-2" holds 1.
    // 3. s = n + delta. When s < 0 the name is left unchanged.
    // 4. Otherwise the name becomes the prefix followed by s in decimal, with
    //    no padding, except that s = 0 leaves the prefix alone.
    // So "P1" +1 -> "P2", "P9" +1 -> "P10", "P6" -5 -> "P1", "P1" -1 -> "P",
    // "P" +1 -> "P1", "Main" +1 -> "Main1", "P09" +1 -> "P10", "P007" +1 ->
    // "P8", "A-3" +1 stays "A-3", "" +0 stays "". A number too large for a
    // 64-bit integer, or a sum that would overflow one, leaves the name
    // unchanged rather than wrapping to a wrong name.
    // Returns true when the name was rewritten (step 4), false when it was
    // left unchanged, so a caller can skip its refresh.
    static bool IncrementName(CString& name, int delta);

    // Removes the noise that binary floating point leaves in a number read
    // from text or converted between units (0.25 inch that comes back as
    // 0.25000000000000006): the value is rounded to 12 significant decimal
    // digits, the nearest double to that decimal being returned. Values
    // already that short are returned unchanged; so are zero, infinities and
    // NaN. 12 digits keep far more than any length or rate this system
    // handles (a micrometre in a kilometre) while dropping the last few
    // digits where conversion errors live.
    static double AdjustDoubleForRounding(double value);

    // The first number in a text, as text: an optional sign directly before
    // the digits, the digits, and at most one decimal point ("5", "-0.25",
    // ".5"). Everything before and after it is dropped: "0.25mm" -> "0.25",
    // "about 3 in" -> "3". Empty when the text holds no digit.
    static CString ExtractNumberString(const CString& text);
};
