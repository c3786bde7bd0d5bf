#pragma once
// The current user's part of the system registry, as far as the device
// links write into other programs' settings (ScanWorks' connect delay). On
// Windows it is the registry itself; other builds keep the values in this
// process, which is all a program that does not run on Windows can offer.

#include <cstdint>
#include <memory>
#include <string>

class UserRegistryKey {
public:
    virtual ~UserRegistryKey() = default;
    // Sets a DWORD value; false with the system's text of the failure.
    virtual bool SetDword(const std::wstring& name, uint32_t value, std::string& error) = 0;
    // Sets a string value from UTF-8 text; false with the system's text of
    // the failure.
    virtual bool SetString(const std::wstring& name, const std::string& utf8, std::string& error) = 0;
};

class UserRegistry {
public:
    virtual ~UserRegistry() = default;
    // Opens the key below the current user's root with write access,
    // creating it when it does not exist; null with the system's text of the
    // failure.
    virtual std::unique_ptr<UserRegistryKey> CreateKey(const std::wstring& path, std::string& error) = 0;
};

// The system's registry.
UserRegistry& SystemUserRegistry();

// A DWORD value of the current user's key; false when the key or the value
// is not there.
bool ReadUserRegistryDword(const std::wstring& path, const std::wstring& name, uint32_t& value);

// A string value of the current user's key as UTF-8 text; false when the key
// or the value is not there, is no string, or does not fit in `maxChars`
// characters with its ending zero.
bool ReadUserRegistryString(const std::wstring& path, const std::wstring& name, std::string& utf8, size_t maxChars);
