/*
 * Reads the arguments from left to right into the record and passes over those it does not know.
 * An option's value is the argument after it, which the value lambda consumes by advancing i.
 */
#include "platform/kova/link/KovaCommandLine.h"

#include <charconv>

namespace {

// The whole text must be the number: an empty text, "12a" and "+5" are refused, and so is a number
// too large for T.
template <class T> bool Number(const CString& text, T& out) {
    const std::string& s = text.str();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool ParseKovaCommandLine(const std::vector<CString>& args, KovaCommandLine& out, CString& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        if (a.IsEmpty() || (a[0] != '-' && a[0] != '/')) continue;
        CString name = a.Mid(1);
        name.MakeLower();
        auto value = [&](CString& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken whatever it starts with, so "-instrument -5" reads -5.
            v = args[++i];
            return true;
        };
        CString v;
        if (name == "host") {
            if (!value(v)) return false;
            out.HostComputer = v;
        } else if (name == "instrument") {
            if (!value(v)) return false;
            if (!Number(v, out.InstrumentId)) {
                error = "-instrument needs a number, not " + v;
                return false;
            }
            out.InstrumentGiven = true;
        } else if (name == "port") {
            if (!value(v)) return false;
            // 70000 already fails in Number because Port has 16 bits; 0 parses and needs its own
            // test.
            if (!Number(v, out.Port) || out.Port == 0) {
                error = "-port needs a number from 1 to 65535, not " + v;
                return false;
            }
        } else if (name == "nohardware") {
            out.NoHardware = true;
        }
    }
    return true;
}
