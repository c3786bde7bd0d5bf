// The plugin folder from the machine-wide registry, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "devices/kreon/KreonClient.h"

namespace {

const wchar_t* const kKey = L"SOFTWARE\\Kreon Technologies\\Plugins\\KovaTestPlugin";

class PluginKey : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }
    void SetText(const std::wstring& text) {
        ASSERT_EQ(RegSetValueExW(key_, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    HKEY key_ = nullptr;
};

}  // namespace

TEST_F(PluginKey, OnlyANonEmptyTextThatFitsIsAPath) {
    CString path = "unchanged";
    EXPECT_FALSE(ReadKreonPluginPath("KovaTestPlugin", path));  // no value yet
    SetText(L"C:\\Kreon\\Plugins\\Arm");
    ASSERT_TRUE(ReadKreonPluginPath("KovaTestPlugin", path));
    EXPECT_EQ(path, CString("C:\\Kreon\\Plugins\\Arm"));

    const struct {
        std::wstring text;
        bool taken;
    } cases[] = {{L"", false}, {std::wstring(260, L'a'), true}, {std::wstring(261, L'a'), false}};
    for (const auto& c : cases) {
        SetText(c.text);
        path = "unchanged";
        EXPECT_EQ(ReadKreonPluginPath("KovaTestPlugin", path), c.taken) << c.text.size();
        EXPECT_EQ(path.GetLength(), c.taken ? static_cast<int>(c.text.size()) : 9) << c.text.size();
    }
    const DWORD number = 5;
    ASSERT_EQ(RegSetValueExW(key_, L"Path", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    EXPECT_FALSE(ReadKreonPluginPath("KovaTestPlugin", path));
    EXPECT_FALSE(ReadKreonPluginPath("NoSuchPlugin", path));
}
