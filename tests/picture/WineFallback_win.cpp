// Windows' Uniscribe falls back to a CJK face by itself; Wine's names none for the Han script
// unless its registry says which face to take. Under Wine the tests name the CJK font the
// set-up installs, as a Windows desktop's own fallback would provide one.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

class WineHanFallback : public ::testing::Environment {
public:
    void SetUp() override {
        if (!underWine()) return;
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Uniscribe\\Fallback", 0, nullptr,
                            0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        // The value's name is the script's OpenType tag 'hani' as Wine writes it, in hex.
        static const wchar_t face[] = L"WenQuanYi Micro Hei";
        RegSetValueExW(key, L"696e6168", 0, REG_SZ, reinterpret_cast<const BYTE*>(face),
                       sizeof face);
        RegCloseKey(key);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WineHanFallback);

} // namespace
