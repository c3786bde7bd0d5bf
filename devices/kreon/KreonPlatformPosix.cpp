// The Kreon link's system calls on builds without Windows: no arm library
// loads and there is no registry; the server starts as a real process.
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "devices/kreon/KreonPlatform.h"

extern char** environ;

namespace kreon {
namespace {

class NoLibraryLoader : public LibraryLoader {
public:
    LibraryHandle Load(const CString&) override { return nullptr; }
    void* Find(LibraryHandle, const char*) override { return nullptr; }
    void Free(LibraryHandle) override {}
};

}  // namespace

LibraryLoader& SystemLibraryLoader() {
    static NoLibraryLoader loader;
    return loader;
}

bool IsAbsolutePath(const CString& path) { return !path.IsEmpty() && path.str()[0] == '/'; }

int StartServerProcess(const CString& program, unsigned port, unsigned instance) {
    if (!IsAbsolutePath(program)) return EINVAL;
    std::string portArgument = "Port" + std::to_string(port);
    std::string instanceArgument = "Instance" + std::to_string(instance);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), portArgument.data(), instanceArgument.data(), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
}

bool ReadPluginRegistryPath(const CString&, CString&, int) { return false; }

CString ProgramFolder() {
    std::string name(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", name.data(), name.size());
    if (n <= 0 || static_cast<size_t>(n) >= name.size()) return CString();
    name.resize(static_cast<size_t>(n));
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? CString() : CString(name.substr(0, slash + 1));
}

}  // namespace kreon
