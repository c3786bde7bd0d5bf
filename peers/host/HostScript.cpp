#include "peers/host/HostScript.h"

#include <charconv>
#include <sstream>

#include "platform/kova/protocol/Frame.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"

namespace kova::host {

using protocol::JsonValue;

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            word += c;
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if ((c == ' ' || c == '\t') && depth == 0) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        word += c;
        if (c == '"') quoted = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (--depth < 0) {
                error = "unbalanced bracket";
                return false;
            }
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    if (depth != 0) {
        error = "unterminated bracket";
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

JsonValue ScriptValue(const std::string& word) {
    if (!word.empty()) {
        const char c = word[0];
        const bool looksJson = c == '"' || c == '[' || c == '{' || c == '-' || (c >= '0' && c <= '9') ||
                               word == "true" || word == "false" || word == "null";
        if (looksJson) {
            try {
                return JsonValue::Parse(word);
            } catch (const protocol::JsonError&) {
                if (c == '"' || c == '[' || c == '{') throw;
            }
        }
    }
    return JsonValue::String(word);
}

namespace {

// The text of a word that may be quoted.
std::string Unquote(const std::string& word) {
    if (!word.empty() && word[0] == '"') return JsonValue::Parse(word).AsString();
    return word;
}

bool Hex(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& out, std::string& error) {
    std::string digits;
    for (size_t i = from; i < words.size(); ++i) digits += words[i];
    if (digits.size() % 2 != 0) {
        error = "hex bytes come in pairs of digits";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        if (ec != std::errc() || end != digits.data() + i + 2) {
            error = "not a hex byte: " + digits.substr(i, 2);
            return false;
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

bool Fields(const std::vector<std::string>& words, size_t from, JsonValue& out, std::string& error) {
    out = JsonValue::Object();
    for (size_t i = from; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "expected field=value, got " + words[i];
            return false;
        }
        try {
            out.Set(words[i].substr(0, eq), ScriptValue(words[i].substr(eq + 1)));
        } catch (const protocol::JsonError& e) {
            error = words[i].substr(0, eq) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool ParseAction(const std::vector<std::string>& words, size_t at, ScriptAction& action, std::string& error) {
    if (at >= words.size()) {
        error = "an action is missing";
        return false;
    }
    const std::string& name = words[at];
    using Kind = ScriptAction::Kind;
    auto noArguments = [&] {
        if (at + 1 != words.size()) {
            error = name + " takes no arguments";
            return false;
        }
        return true;
    };
    try {
        if (name == "configure") {
            action.kind = Kind::Configure;
            if (!Fields(words, at + 1, action.fields, error)) return false;
            protocol::ConfigurationMessage check;
            protocol::FillMessageFromJson(check, action.fields);
            return true;
        }
        if (name == "stop-heartbeat") {
            action.kind = Kind::StopHeartbeat;
            return noArguments();
        }
        if (name == "close") {
            action.kind = Kind::Close;
            return noArguments();
        }
        if (name == "quit") {
            action.kind = Kind::Quit;
            return noArguments();
        }
        if (name == "goodbye") {
            action.kind = Kind::Goodbye;
            for (size_t i = at + 1; i < words.size(); ++i) {
                if (!action.text.empty()) action.text += ' ';
                action.text += Unquote(words[i]);
            }
            return true;
        }
        if (name == "command") {
            action.kind = Kind::Command;
            if (at + 2 != words.size()) {
                error = "command takes one quoted text";
                return false;
            }
            action.text = Unquote(words[at + 1]);
            return true;
        }
        if (name == "packet") {
            action.kind = Kind::Packet;
            if (at + 1 >= words.size()) {
                error = "packet needs a class name";
                return false;
            }
            action.className = words[at + 1];
            std::unique_ptr<KovaPacket> p = protocol::CreatePacket(action.className.c_str());
            if (!p) {
                error = "no packet class " + action.className;
                return false;
            }
            if (!Fields(words, at + 2, action.fields, error)) return false;
            protocol::FillFromJson(*p, action.fields);
            return true;
        }
        if (name == "raw") {
            action.kind = Kind::Raw;
            if (!Hex(words, at + 1, action.bytes, error)) return false;
            if (action.bytes.empty()) {
                error = "raw needs bytes";
                return false;
            }
            return true;
        }
        if (name == "frame") {
            action.kind = Kind::Frame;
            if (at + 1 >= words.size()) {
                error = "frame needs a kind number";
                return false;
            }
            auto [end, ec] = std::from_chars(words[at + 1].data(), words[at + 1].data() + words[at + 1].size(),
                                             action.frameKind);
            if (ec != std::errc() || end != words[at + 1].data() + words[at + 1].size()) {
                error = "frame kind must be a number 0..65535";
                return false;
            }
            return Hex(words, at + 2, action.bytes, error);
        }
    } catch (const protocol::JsonError& e) {
        error = e.what();
        return false;
    }
    error = "unknown action " + name;
    return false;
}

bool Milliseconds(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool IsTriggerName(const std::string& name) {
    protocol::MessageKind kind;
    return protocol::KindFromName(name, kind) || protocol::FindPacketClass(name.c_str()) != nullptr ||
           name == "Blast3d" || name == "Blast6d";
}

}  // namespace

bool ParseScript(const std::string& text, Script& out, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string why;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (!SplitWords(raw, words, why)) return fail(why);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptLine line;
        line.lineNumber = number;
        line.source = raw;
        size_t actionAt = 0;
        if (words[0] == "at") {
            line.trigger = ScriptLine::Trigger::At;
            if (words.size() < 2 || !Milliseconds(words[1], line.ms)) return fail("at needs a time in ms");
            actionAt = 2;
        } else if (words[0] == "after") {
            line.trigger = ScriptLine::Trigger::After;
            if (words.size() < 2) return fail("after needs a packet class or message kind");
            line.after = words[1];
            if (!IsTriggerName(line.after)) return fail("no packet class or message kind " + line.after);
            actionAt = 2;
            if (words.size() > 2 && words[2][0] == '+') {
                if (!Milliseconds(words[2].substr(1), line.ms)) return fail("bad delay " + words[2]);
                actionAt = 3;
            }
        } else {
            return fail("a line starts with \"at\" or \"after\", not " + words[0]);
        }
        if (!ParseAction(words, actionAt, line.action, why)) return fail(why);
        script.lines.push_back(std::move(line));
    }
    out = std::move(script);
    return true;
}

}  // namespace kova::host
