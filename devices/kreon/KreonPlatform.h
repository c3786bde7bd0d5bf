#pragma once
// What the Kreon link needs of the operating system: loading the arm
// library, starting the KreonServer program and reading a plugin's folder
// from the registry. Windows has all three (win32/KreonPlatform.cpp); other
// builds (KreonPlatformPosix.cpp) load no arm library and have no
// registry, but start the server as a real process, so the server
// connection runs end to end everywhere.

#include <cstdint>

#include "platform/base/CString.h"

namespace kreon {

using LibraryHandle = void*;

// Loads libraries and finds their entry points. The arm manager takes one,
// so that tests put a library of their own in place.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Null when the library cannot be loaded. A library is searched for
    // beside itself first (the altered search path), so a driver finds the
    // DLLs it brings in its own folder.
    virtual LibraryHandle Load(const CString& fileName) = 0;
    // Null when the library has no entry of that name.
    virtual void* Find(LibraryHandle library, const char* name) = 0;
    virtual void Free(LibraryHandle library) = 0;
};

// The system's loader (LoadLibraryEx on Windows; elsewhere nothing loads).
LibraryLoader& SystemLibraryLoader();

// Starts `program` as a new process with the arguments "Port<port>" and
// "Instance<instance>": the program is named by its absolute path (no
// search, no shell), it inherits no handles and starts with the system's
// default error mode. 0 when it started (its handles are let go at once),
// else the system's error code; a path that is not absolute is refused.
int StartServerProcess(const CString& program, unsigned port, unsigned instance);

// The text value "Path" of the machine-wide key
// "SOFTWARE\Kreon Technologies\Plugins\<plugin>". False when the key or
// value is missing, is not text, is empty, or is longer than maxCharacters.
bool ReadPluginRegistryPath(const CString& plugin, CString& path, int maxCharacters);

// The folder of the program's own executable, with its trailing separator.
CString ProgramFolder();

// True for an absolute path of this system ("C:\..." or "\\server\..." on
// Windows, "/..." elsewhere).
bool IsAbsolutePath(const CString& path);

}  // namespace kreon
