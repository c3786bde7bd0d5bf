#include "peers/rds/ServiceScript.h"

namespace rds_standin {
namespace {

using standin::AnyInteger;
using standin::AnyReal;
using standin::AnyText;
using standin::IsInteger;
using standin::NoWords;

std::string OnlyFlags(const std::vector<std::string>& words, const char* flag) {
    for (const std::string& w : words) {
        if (w != flag) return "unexpected argument '" + w + "'";
    }
    return "";
}

const std::vector<standin::ActionRule<ScriptAction::Kind>>& Rules() {
    using Kind = ScriptAction::Kind;
    static const std::vector<standin::ActionRule<Kind>> rules = {
        {"status", Kind::Status,
         {{"state", AnyInteger}, {"kind", AnyInteger}, {"name", AnyText}, {"text", AnyText}, {"mouse", AnyInteger},
          {"display", AnyInteger}},
         NoWords},
        {"probe", Kind::Probe, {{"type", AnyInteger}, {"diameter", AnyReal}, {"name", AnyText}, {"subtype", AnyInteger}},
         NoWords},
        {"connection", Kind::Connection,
         {{"device", AnyInteger}, {"pack", AnyInteger}, {"connection", AnyInteger}, {"address", AnyText}}, NoWords},
        {"position", Kind::Position, {{"x", AnyReal}, {"y", AnyReal}, {"z", AnyReal}, {"flags", AnyInteger}},
         [](const std::vector<std::string>& w) { return OnlyFlags(w, "triggered"); }},
        {"stream", Kind::Stream, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.size() != 1 || (w[0] != "off" && !IsInteger(w[0]))) return "stream takes a period in ms or off";
             return "";
         }},
        {"press", Kind::Press, {},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || w.size() > 2) return "press takes a button (1 to 3) and a hold time in ms";
             if (w[0] != "1" && w[0] != "2" && w[0] != "3") return "no arm button '" + w[0] + "'";
             if (w.size() == 2 && !IsInteger(w[1])) return "bad hold time '" + w[1] + "'";
             return "";
         }},
        {"scan", Kind::Scan, {{"lines", AnyInteger}, {"points", AnyInteger}, {"period", AnyInteger}},
         [](const std::vector<std::string>& w) { return OnlyFlags(w, "intensity"); }},
        {"grid", Kind::Grid, {{"rows", AnyInteger}, {"columns", AnyInteger}}, NoWords},
        {"raw", Kind::Raw, {{"p1", AnyInteger}, {"p2", AnyInteger}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || w.size() > 2 || !IsInteger(w[0])) return "raw takes a message id and hexadecimal bytes";
             std::vector<uint8_t> bytes;
             if (w.size() == 2 && !ParseHex(w[1], bytes)) return "bad hexadecimal bytes '" + w[1] + "'";
             return "";
         }},
        {"reply", Kind::Reply, {{"rc", AnyInteger}},
         [](const std::vector<std::string>& w) -> std::string {
             if (w.empty() || !IsInteger(w[0])) return "reply takes a request id";
             if (w.size() > 2 || (w.size() == 2 && w[1] != "none")) return "reply takes rc=N or none";
             return "";
         }},
        {"announce", Kind::Announce, {}, NoWords},
        {"goodbye", Kind::Goodbye, {}, NoWords},
        {"exit", Kind::Exit, {}, NoWords},
    };
    return rules;
}

// A request id, or register (2000) or unregister (2001).
bool RequestKey(const std::string& word, int32_t& key, std::string& error) {
    int64_t id = 0;
    if (word == "register") id = 2000;
    else if (word == "unregister") id = 2001;
    else if (!ParseInteger(word, id) || id < INT32_MIN || id > INT32_MAX) {
        error = "bad request id '" + word + "'";
        return false;
    }
    key = static_cast<int32_t>(id);
    return true;
}

}  // namespace

bool ParseAction(const std::string& text, ScriptAction& out, std::string& error) {
    return standin::ReadAction(Rules(), text, out, error);
}

bool ParseScript(const std::string& text, Script& out, std::string& error) {
    return standin::ParseTimedScript(text, "expected: after <request> [+<ms>] <action>", RequestKey, ParseAction, out,
                                     error);
}

}  // namespace rds_standin
