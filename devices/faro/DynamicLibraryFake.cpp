/*
 * Stands in for the system's library loader with a process-wide table keyed by lower-cased file
 * name, under one mutex held through each public call. A handle is the address of a table entry.
 * It is looked up in the table before use, so a handle that is not there is refused without being
 * followed.
 */
#include "devices/faro/DynamicLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace faro {
namespace {

struct FakeLibrary {
    std::map<std::string, void*> entries;
    // Loads less frees; at 0 the library stays in the table and can be loaded again.
    int loads = 0;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::unique_ptr<FakeLibrary>>& Libraries() {
    static std::map<std::string, std::unique_ptr<FakeLibrary>> libraries;
    return libraries;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The caller must hold Mutex(). The handle is only compared, and a library added but not currently
// loaded counts as unknown.
FakeLibrary* Known(LibraryHandle handle) {
    for (auto& [name, library] : Libraries())
        if (library.get() == handle && library->loads > 0) return library.get();
    return nullptr;
}

}  // namespace

LibraryHandle LoadDynamicLibrary(const std::string& fileName, std::string* error) {
    std::lock_guard<std::mutex> lock(Mutex());
    const auto found = Libraries().find(Lower(fileName));
    if (found == Libraries().end()) {
        if (error) *error = "The specified module could not be found.";
        return nullptr;
    }
    // Two loads give the same handle twice, and it takes two frees before Known refuses it.
    ++found->second->loads;
    return found->second.get();
}

void* FindLibraryEntry(LibraryHandle library, const char* name) {
    std::lock_guard<std::mutex> lock(Mutex());
    FakeLibrary* known = Known(library);
    if (!known || !name) return nullptr;
    const auto entry = known->entries.find(name);
    return entry == known->entries.end() ? nullptr : entry->second;
}

bool FreeDynamicLibrary(LibraryHandle library) {
    std::lock_guard<std::mutex> lock(Mutex());
    FakeLibrary* known = Known(library);
    if (!known) return false;
    --known->loads;
    return true;
}

void AddFakeLibrary(const std::string& fileName, std::map<std::string, void*> entries) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto library = std::make_unique<FakeLibrary>();
    library->entries = std::move(entries);
    // Adding a name again destroys the earlier entry together with its load count.
    Libraries()[Lower(fileName)] = std::move(library);
}

void RemoveFakeLibraries() {
    std::lock_guard<std::mutex> lock(Mutex());
    Libraries().clear();
}

int FakeLibrariesLoaded() {
    std::lock_guard<std::mutex> lock(Mutex());
    int loaded = 0;
    for (const auto& [name, library] : Libraries()) loaded += library->loads;
    return loaded;
}

}  // namespace faro
