#pragma once
// Folders of the host link: Korvane's own installation, the persistence
// folder where settings files live, and the helpers around them. Paths are
// UTF-8 and end with the platform's separator.
//
// Where the folders are:
// - Korvane's installation: the environment variable KORVANE_DIR when set,
//   else "C:\Program Files\Ostvane\Korvane\" on Windows and
//   "/opt/korvane/" natively.
// - Persistence: KOVA_PERSISTENCE_DIR when set (tests use it), else
//   "C:\Korvane Data\Persistence\" then "D:\Korvane Data\Persistence\" on
//   Windows, and "$XDG_DATA_HOME/Korvane Data/Persistence/" (or
//   "$HOME/.local/share/...") natively.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The platform's path separator: '\' on Windows, '/' elsewhere.
char KovaPathSeparator();
// path with one separator at its end.
CString WithTrailingSeparator(const CString& path);

CString KovaInstallFolder();
// TRUE with `path` filled when Korvane's installation has a folder of that
// name (e.g. "Data Files").
BOOL FindKovaDir(const CString& name, CString& path);
// TRUE with `path` filled when Korvane's program is installed.
BOOL FindKovaExe(CString& path);

// Creates the folder and the folders above it as needed; TRUE when it is a
// folder afterwards.
BOOL EnsureDirectoryExists(const CString& path);

// The persistence folders to try, in order.
std::vector<CString> DefaultPersistenceFolders();
// The folder of a program's own path, with its separator.
CString FolderOfPath(const CString& path);
