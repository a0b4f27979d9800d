// The two halves of the start at sign-in across Wine sessions, which SignInSession.sh runs
// on either side of ending one session and starting the next: before, Tintwell.exe's menu
// turns the start on; after, the program the Run value names is running, and its menu turns
// the start off again.
#include "RunValue.h"
#include "TintwellProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace tintwell::test {
namespace {

// The path of the program that owns a window.
std::wstring programOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    const bool found = QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    return found ? std::wstring(path, size) : std::wstring();
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

TEST(BeforeTheNextSession, TheMenuTurnsTheStartAtSignInOn) {
    removeRunValue();
    TintwellProcess tw;
    ASSERT_NE(tw.WaitForPanel(), nullptr) << tw.Log();
    ASSERT_TRUE(tw.ChooseFromMenu('s'));
    ASSERT_TRUE(waitUntil([] { return storedRunValue().has_value(); }));
    EXPECT_EQ(storedRunValue(), quoted(fullPath(tintwellExePath())));
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
}

TEST(AfterTheNextSessionStarted, TheProgramRunsAndItsMenuTurnsTheStartOff) {
    HWND icon = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (icon = FindWindowA("TintwellTrayIcon", nullptr)); }, 20000ms))
        << "no program runs";
    EXPECT_TRUE(samePath(programOf(icon), fullPath(tintwellExePath())));

    // Asked to exit, it goes; started again, its menu shows the start on and turns it off.
    TintwellProcess request(tintwellExePath(), "/exit");
    ASSERT_TRUE(request.WaitForExit(15000ms)) << request.Log();
    EXPECT_EQ(FindWindowA("TintwellTrayIcon", nullptr), nullptr);
    TintwellProcess tw;
    ASSERT_NE(tw.WaitForPanel(), nullptr) << tw.Log();
    EXPECT_NE(tw.MenuState().find("&Start When I Sign In *"), std::string::npos) << tw.MenuState();
    ASSERT_TRUE(tw.ChooseFromMenu('s'));
    EXPECT_TRUE(waitUntil([] { return !storedRunValue().has_value(); }));
    ASSERT_TRUE(tw.ExitThroughMenu()) << tw.Log();
}

} // namespace
} // namespace tintwell::test
