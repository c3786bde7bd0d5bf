#pragma once
// The KreonServer's settings file, which tells the port the server listens
// on; the client reads it before it starts the server, and the server
// reads it too. An ini-style text file beside the server program.

#include "platform/base/CString.h"

constexpr unsigned kKreonDefaultPort = 8000;

// The server's settings file: the server path with what follows the last
// dot of its file name replaced by "ini" (".ini" appended when the file name
// has no dot).
CString KreonServerSettingsPath(const CString& serverPath);
// The port in section "SOCKET" of the settings file: key "PORT", or
// "PORT<instance>" for an instance above 1; 8000 when it is missing, and
// (after a line on standard output) when it is outside 1024..65535.
unsigned ReadKreonServerPort(const CString& settingsPath, unsigned instance);
// One value of an ini-style file ([section], key=value; names compared
// without case); false when the file, section or key is missing.
bool ReadSettingsValue(const CString& path, const char* section, const char* key, CString& value);

