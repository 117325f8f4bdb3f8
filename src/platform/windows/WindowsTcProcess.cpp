/*
 * Finds, closes and starts Total Commander on Windows. TcWindows walks the top-level windows of
 * class TTOTAL_CMD and keeps one per process, and only for processes whose image file is
 * totalcmd.exe or totalcmd64.exe. running reports these sorted by pid. close sends each window
 * WM_CLOSE and then polls the process handles until all have exited or the one deadline passes.
 * start builds a quoted command line with WindowsCommandLine and launches the program without
 * waiting for it.
 */
#include "platform/windows/WindowsTcProcess.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/PollingWait.h"

namespace vexlo {

namespace {

// Calls the converter twice, once to size the buffer and once to fill it. Empty input returns
// early because a zero-length conversion fails, and a failed sizing yields an empty string.
std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

std::wstring FileName(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Ordinal comparison with case ignored, so "TOTALCMD.EXE" matches too.
bool IsTcName(const std::wstring& name) {
    return CompareStringOrdinal(name.c_str(), -1, L"totalcmd.exe", -1, TRUE) == CSTR_EQUAL ||
           CompareStringOrdinal(name.c_str(), -1, L"totalcmd64.exe", -1, TRUE) == CSTR_EQUAL;
}

// The buffer holds MAX_PATH * 4 = 1040 wide characters, and size comes back as the length written.
// A process that cannot be opened or queried gives an empty path, which IsTcName rejects.
std::wstring ImagePath(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return {};
    }
    std::wstring path(MAX_PATH * 4, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    const BOOL found = QueryFullProcessImageNameW(process, 0, path.data(), &size);
    CloseHandle(process);
    path.resize(found ? size : 0);
    return path;
}

struct TcWindow {
    HWND window = nullptr;
    RunningTc tc;
};

// The Total Commander main windows, one per process.
std::vector<TcWindow> TcWindows() {
    std::vector<TcWindow> found;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"TTOTAL_CMD", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        const std::wstring image = ImagePath(pid);
        // pid is 0 when the window is already gone. For a process with several such windows, only
        // the first window found is kept.
        if (pid == 0 || !IsTcName(FileName(image)) ||
            std::any_of(found.begin(), found.end(), [pid](const TcWindow& seen) {
                return seen.tc.pid == static_cast<long>(pid);
            })) {
            continue;
        }
        TcWindow tc;
        tc.window = window;
        tc.tc.pid = static_cast<long>(pid);
        tc.tc.name = Narrow(FileName(image));
        tc.tc.executable = Narrow(image);
        found.push_back(std::move(tc));
    }
    return found;
}

// A value after "=" goes in quotes of its own; an argument with a blank and no "=" as a whole.
std::wstring QuotedArgument(const std::wstring& argument) {
    // "/L=C:\x y" becomes /L="C:\x y". The part after the first "=" is quoted even without a
    // blank.
    const auto equals = argument.find(L'=');
    if (equals != std::wstring::npos) {
        return argument.substr(0, equals + 1) + L'"' + argument.substr(equals + 1) + L'"';
    }
    if (argument.find(L' ') != std::wstring::npos) {
        return L'"' + argument + L'"';
    }
    return argument;
}

}  // namespace

std::wstring WindowsCommandLine(const std::wstring& executable,
                                const std::vector<std::wstring>& arguments) {
    // The executable is always quoted, so a path with blanks stays one token.
    std::wstring line = L'"' + executable + L'"';
    for (const std::wstring& argument : arguments) {
        line += L' ' + QuotedArgument(argument);
    }
    return line;
}

std::vector<RunningTc> WindowsTcProcess::running() {
    std::vector<RunningTc> found;
    for (TcWindow& window : TcWindows()) {
        found.push_back(std::move(window.tc));
    }
    // Sorting by pid gives a stable order from one call to the next.
    std::sort(found.begin(), found.end(),
              [](const RunningTc& a, const RunningTc& b) { return a.pid < b.pid; });
    return found;
}

TcCloseResult WindowsTcProcess::close(std::chrono::milliseconds limit,
                                      const std::function<void()>& waiting) {
    const std::vector<TcWindow> windows = TcWindows();
    if (windows.empty()) {
        return TcCloseResult::NotRunning;
    }
    // One deadline covers both sending the messages and waiting for the exits.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<HANDLE> processes;
    for (const TcWindow& window : windows) {
        // The handle is opened before WM_CLOSE so that the exit can still be observed. A process
        // whose handle cannot be opened is not waited for.
        if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(window.tc.pid))) {
            processes.push_back(process);
        }
        SetForegroundWindow(window.window);
        // It saves its settings while it handles the message; a hung one is not waited for.
        DWORD_PTR ignored = 0;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each send may use only the time left, with at least 1 ms: once the deadline has passed,
        // left is negative and the timeout becomes 1.
        SendMessageTimeoutW(window.window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG,
                            static_cast<UINT>(std::max<long long>(left.count(), 1)), &ignored);
    }
    TcCloseResult result = TcCloseResult::TimedOut;
    for (;;) {
        // A zero-timeout wait polls without blocking. With no handles, all_of is true and the
        // result is Closed at once.
        const bool gone = std::all_of(processes.begin(), processes.end(), [](HANDLE process) {
            return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        });
        if (gone) {
            result = TcCloseResult::Closed;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        if (waiting) {
            waiting();
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    for (HANDLE process : processes) {
        CloseHandle(process);
    }
    return result;
}

bool WindowsTcProcess::start(const std::string& executable,
                             const std::vector<std::string>& arguments, std::string& error) {
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) {
        wide.push_back(Wide(argument));
    }
    std::wstring line = WindowsCommandLine(Wide(executable), wide);
    const std::wstring program = Wide(executable);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    // Giving the program separately means CreateProcessW does not search for it. The command line
    // must be a writable buffer, hence line.data().
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        const DWORD code = GetLastError();
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        // Falls back to "error <code>" when the system has no text for the code. The trailing
        // CR/LF of the system text is stripped below.
        error = text != nullptr ? Narrow(text) : "error " + std::to_string(code);
        LocalFree(text);
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) {
            error.pop_back();
        }
        return false;
    }
    // Both handles are closed at once; the started process runs on its own and is not waited for.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

void WindowsTcProcess::pause(std::chrono::milliseconds delay,
                             const std::function<void()>& waiting) {
    WaitResponsively(delay, waiting);
}

}  // namespace vexlo
