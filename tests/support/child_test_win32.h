#pragma once

#include <windows.h>

#include <string>

namespace cw::test {

// Starts this test program again, without a console window, running only the named test
// (a DISABLED_ one, which runs only when started so), for tests that need a child process
// to kill where there is no fork. The child inherits the environment and, when asked, the
// inheritable handles. False when it could not be started.
inline bool start_child_test(const wchar_t* test_name, bool inherit_handles, PROCESS_INFORMATION& started)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_filter=" + test_name +
                        L" --gtest_also_run_disabled_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started = PROCESS_INFORMATION{};
    return CreateProcessW(self, line.data(), nullptr, nullptr, inherit_handles, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &started) != 0;
}

}  // namespace cw::test
