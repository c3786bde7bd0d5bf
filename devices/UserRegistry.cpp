#include "devices/UserRegistry.h"

#ifdef _WIN32
#include "devices/win32/Win32Text.h"
#else
#include <map>
#include <mutex>
#include <utility>
#endif

namespace {

#ifdef _WIN32

class Key : public UserRegistryKey {
public:
    explicit Key(HKEY key) : key_(key) {}
    ~Key() override { RegCloseKey(key_); }
    bool SetDword(const std::wstring& name, uint32_t value, std::string& error) override {
        const DWORD data = value;
        const LONG rc = RegSetValueExW(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                       sizeof data);
        if (rc == ERROR_SUCCESS) return true;
        error = devices::win32::SystemMessage(static_cast<DWORD>(rc));
        return false;
    }
    bool SetString(const std::wstring& name, const std::string& utf8, std::string& error) override {
        const std::wstring wide = devices::win32::Wide(utf8);
        const DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
        const LONG rc = RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes);
        if (rc == ERROR_SUCCESS) return true;
        error = devices::win32::SystemMessage(static_cast<DWORD>(rc));
        return false;
    }

private:
    HKEY key_;
};

class Registry : public UserRegistry {
public:
    std::unique_ptr<UserRegistryKey> CreateKey(const std::wstring& path, std::string& error) override {
        HKEY key = nullptr;
        const LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_WRITE, nullptr, &key, nullptr);
        if (rc == ERROR_SUCCESS) return std::make_unique<Key>(key);
        error = devices::win32::SystemMessage(static_cast<DWORD>(rc));
        return nullptr;
    }
};

#else

std::mutex g_lock;
std::map<std::pair<std::wstring, std::wstring>, uint32_t> g_values;
std::map<std::pair<std::wstring, std::wstring>, std::string> g_strings;

class Key : public UserRegistryKey {
public:
    explicit Key(std::wstring path) : path_(std::move(path)) {}
    bool SetDword(const std::wstring& name, uint32_t value, std::string&) override {
        std::lock_guard<std::mutex> hold(g_lock);
        g_values[{path_, name}] = value;
        return true;
    }
    bool SetString(const std::wstring& name, const std::string& utf8, std::string&) override {
        std::lock_guard<std::mutex> hold(g_lock);
        g_strings[{path_, name}] = utf8;
        return true;
    }

private:
    std::wstring path_;
};

class Registry : public UserRegistry {
public:
    std::unique_ptr<UserRegistryKey> CreateKey(const std::wstring& path, std::string&) override {
        return std::make_unique<Key>(path);
    }
};

#endif

}  // namespace

UserRegistry& SystemUserRegistry() {
    static Registry registry;
    return registry;
}

bool ReadUserRegistryDword(const std::wstring& path, const std::wstring& name, uint32_t& value) {
#ifdef _WIN32
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &data, &size) !=
        ERROR_SUCCESS)
        return false;
    value = data;
    return true;
#else
    std::lock_guard<std::mutex> hold(g_lock);
    const auto it = g_values.find({path, name});
    if (it == g_values.end()) return false;
    value = it->second;
    return true;
#endif
}

bool ReadUserRegistryString(const std::wstring& path, const std::wstring& name, std::string& utf8, size_t maxChars) {
    if (maxChars == 0) return false;
#ifdef _WIN32
    std::wstring buffer(maxChars, L'\0');
    DWORD size = static_cast<DWORD>(maxChars * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer.data(), &size) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the ending zero, which the system guarantees.
    const size_t chars = size / sizeof(wchar_t);
    buffer.resize(chars > 0 ? chars - 1 : 0);
    utf8 = devices::win32::Narrow(buffer.c_str());
    return true;
#else
    std::lock_guard<std::mutex> hold(g_lock);
    const auto it = g_strings.find({path, name});
    if (it == g_strings.end() || it->second.size() + 1 > maxChars) return false;
    utf8 = it->second;
    return true;
#endif
}
