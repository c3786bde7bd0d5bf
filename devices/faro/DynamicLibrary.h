#pragma once
// Libraries loaded while the program runs, by file name, and their entry
// points by name. On Windows these are DLLs (win32/DynamicLibrary.cpp);
// elsewhere only the libraries a test adds exist, each with the entry
// points it gives them, so code that loads a vendor's library runs, and
// finds it missing, on every build.

#include <map>
#include <string>

namespace faro {

using LibraryHandle = void*;

// Null when the library cannot be loaded; `error` then holds the system's
// words for why.
LibraryHandle LoadDynamicLibrary(const std::string& fileName, std::string* error);
// Null when the library has no entry of that name.
void* FindLibraryEntry(LibraryHandle library, const char* name);
bool FreeDynamicLibrary(LibraryHandle library);

// Builds without DLLs: makes `fileName` loadable with these entry points
// (compared without case, as Windows compares file names), until
// RemoveFakeLibraries.
void AddFakeLibrary(const std::string& fileName, std::map<std::string, void*> entries);
void RemoveFakeLibraries();
// Libraries loaded and not yet freed, of those added.
int FakeLibrariesLoaded();

}  // namespace faro
