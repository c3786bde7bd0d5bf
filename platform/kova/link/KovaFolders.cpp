/*
 * Works out where the program's folders lie, from environment variables first and fixed platform
 * paths after them, and tests or creates them on disk. Paths stay UTF-8 text and turn into
 * filesystem paths only for a disk query. Disk errors go into an error code that is dropped, so a
 * failed query reads as "not there".
 */
#include "platform/kova/link/KovaFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Going through char8_t makes the library read the bytes as UTF-8; a plain char string would be
// read in the system's own narrow encoding on Windows.
fs::path ToPath(const CString& text) {
    const std::string& s = text.str();
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

CString Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? CString(value) : CString();
}

bool IsFolder(const CString& path) {
    std::error_code ec;
    return fs::is_directory(ToPath(path), ec);
}

}  // namespace

char KovaPathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

CString WithTrailingSeparator(const CString& path) {
    if (path.IsEmpty()) return path;
    const char last = path[path.GetLength() - 1];
    if (last == '/' || last == '\\') return path;
    return path + KovaPathSeparator();
}

CString KovaInstallFolder() {
    const CString configured = Environment("KORVANE_DIR");
    if (!configured.IsEmpty()) return WithTrailingSeparator(configured);
#ifdef _WIN32
    return "C:\\Program Files\\Ostvane\\Korvane\\";
#else
    return "/opt/korvane/";
#endif
}

BOOL FindKovaDir(const CString& name, CString& path) {
    // With KORVANE_DIR=/opt/k and the name "Data Files" this gives "/opt/k/Data Files/". The
    // caller's path is written only after the folder is found.
    const CString candidate = WithTrailingSeparator(KovaInstallFolder() + name);
    if (!IsFolder(candidate)) return FALSE;
    path = candidate;
    return TRUE;
}

BOOL FindKovaExe(CString& path) {
#ifdef _WIN32
    const CString candidate = KovaInstallFolder() + "Korvane.exe";
#else
    const CString candidate = KovaInstallFolder() + "korvane";
#endif
    std::error_code ec;
    if (!fs::is_regular_file(ToPath(candidate), ec)) return FALSE;
    path = candidate;
    return TRUE;
}

BOOL EnsureDirectoryExists(const CString& path) {
    if (path.IsEmpty()) return FALSE;
    std::error_code ec;
    fs::create_directories(ToPath(path), ec);
    // The return value of create_directories is false for a folder that already exists, so the
    // disk is asked instead.
    return IsFolder(path) ? TRUE : FALSE;
}

std::vector<CString> DefaultPersistenceFolders() {
    const CString configured = Environment("KOVA_PERSISTENCE_DIR");
    if (!configured.IsEmpty()) return {WithTrailingSeparator(configured)};
#ifdef _WIN32
    return {"C:\\Korvane Data\\Persistence\\", "D:\\Korvane Data\\Persistence\\"};
#else
    CString base = Environment("XDG_DATA_HOME");
    if (base.IsEmpty()) {
        const CString home = Environment("HOME");
        base = home.IsEmpty() ? CString("/tmp") : home + "/.local/share";
    }
    return {WithTrailingSeparator(base) + "Korvane Data/Persistence/"};
#endif
}

CString FolderOfPath(const CString& path) {
    // "/opt/a/prog" ends with cut at 6, and Left(7) gives "/opt/a/"; without a separator the
    // result is empty.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] == '/' || path[i] == '\\') cut = i;
    }
    if (cut < 0) return CString();
    return path.Left(cut + 1);
}
