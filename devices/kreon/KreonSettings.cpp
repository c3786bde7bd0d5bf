#include "devices/kreon/KreonSettings.h"

#include <cctype>
#include <fstream>
#include <string>

#include "devices/SocketFunctions.h"

namespace {

// Settings files larger than this are no server's settings.
constexpr std::streamoff kMaxSettingsFileBytes = 1 << 20;

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return i == a.size() && !b[i];
}

}  // namespace

CString KreonServerSettingsPath(const CString& serverPath) {
    const std::string& path = serverPath.str();
    const size_t nameStart = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return CString(path + ".ini");
    return CString(path.substr(0, dot + 1) + "ini");
}

bool ReadSettingsValue(const CString& path, const char* section, const char* key, CString& value) {
    std::ifstream in(path.str(), std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxSettingsFileBytes) return false;
    in.seekg(0, std::ios::beg);
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            inSection = close != std::string::npos && SameName(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos) continue;
        if (SameName(Trim(line.substr(0, equals)), key)) {
            value = CString(Trim(line.substr(equals + 1)));
            return true;
        }
    }
    return false;
}

unsigned ReadKreonServerPort(const CString& settingsPath, unsigned instance) {
    const CString key = instance > 1 ? CString::Formatted("PORT%u", instance) : CString("PORT");
    CString text;
    if (!ReadSettingsValue(settingsPath, "SOCKET", key.c_str(), text)) return kKreonDefaultPort;
    // A number as the system's settings reader takes it: an optional sign
    // and the digits that follow; anything else reads as 0.
    const char* p = text.c_str();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long port = 0;
    for (; *p >= '0' && *p <= '9' && port <= 65535; ++p) port = port * 10 + (*p - '0');
    if (negative) port = -port;
    if (port < 1024 || port > 65535) {
        ConsolePrint("Invalid port; using default port %u\n", kKreonDefaultPort);
        return kKreonDefaultPort;
    }
    return static_cast<unsigned>(port);
}

