/*
 * Records speech requests in memory and in the event log, and keeps the three speech settings in
 * step with the profile store. Reading takes over each stored entry on its own, after checking it;
 * CheckSpeechSettings reads first, then replaces unusable members and writes all three back if
 * anything was missing or replaced.
 */
#include "platform/kova/ui/TTS_Client.h"

#include <string>

#include "platform/kova/ui/FileText.h"
#include "platform/kova/ui/ProfileStore.h"

namespace {

// The backslash is escaped as well, so a typed backslash followed by n can be told from a real
// line feed in the log.
std::string EscapeForLog(const CString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()));
    for (char c : text.str()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    return out;
}

bool UsableServer(const CString& server) {
    if (server.IsEmpty() || server.GetLength() > TTS_Client::kMaxServerLength) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be taken for a control character.
    for (char c : server.str())
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') return false;
    return true;
}

bool UsablePort(int port) { return port >= 1 && port <= 65535; }

}  // namespace

void TTS_Client::TextToSpeech(const CString& text) {
    if (text.IsEmpty()) return;
    m_requests.push_back(Request{text, SpeechOn});
    kova::ui::AppendEventLogLine((SpeechOn ? "speak: " : "speak-muted: ") + EscapeForLog(text));
}

std::vector<CString> TTS_Client::SpokenTexts() const {
    std::vector<CString> spoken;
    for (const Request& request : m_requests)
        if (request.spoken) spoken.push_back(request.text);
    return spoken;
}

bool TTS_Client::WriteRegistry(CWinApp* app) const {
    bool ok = kova::ui::WriteProfileInt(app, kSection, "Enabled", SpeechOn ? 1 : 0);
    // The write stands to the left of && so that it still runs when an earlier entry was refused.
    ok = kova::ui::WriteProfileString(app, kSection, "Server", ServerComputer) && ok;
    ok = kova::ui::WriteProfileInt(app, kSection, "Port", ServerPort) && ok;
    return ok;
}

bool TTS_Client::ReadRegistry(CWinApp* app) {
    int read = 0;
    int enabled = 0;
    if (kova::ui::ReadProfileInt(app, kSection, "Enabled", &enabled) && (enabled == 0 || enabled == 1)) {
        SpeechOn = enabled == 1;
        ++read;
    }
    CString server;
    if (kova::ui::ReadProfileString(app, kSection, "Server", &server)) {
        server.Trim();
        if (UsableServer(server)) {
            ServerComputer = server;
            ++read;
        }
    }
    int port = 0;
    if (kova::ui::ReadProfileInt(app, kSection, "Port", &port) && UsablePort(port)) {
        ServerPort = port;
        ++read;
    }
    return read == 3;
}

bool TTS_Client::CheckSpeechSettings(CWinApp* app) {
    const bool stored = ReadRegistry(app);
    bool repaired = false;
    // ReadRegistry takes over usable entries only, so this check and the next concern values the
    // members already held before the call.
    if (!UsableServer(ServerComputer)) {
        ServerComputer = kDefaultServer;
        repaired = true;
    }
    if (!UsablePort(ServerPort)) {
        ServerPort = kDefaultPort;
        repaired = true;
    }
    if (!stored || repaired) WriteRegistry(app);
    return stored && !repaired;
}
