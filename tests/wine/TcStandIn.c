/* A stand-in for Total Commander under Wine: a main window of its class that logs its raw
   command line when it starts and writes a [Layout] key into wincmd.ini beside it when it is
   asked to close, as the real program saves its settings. */
#include <windows.h>

static wchar_t folder[MAX_PATH];

static void AppendUtf8(const wchar_t* name, const wchar_t* text) {
    wchar_t path[MAX_PATH * 2];
    lstrcpyW(path, folder);
    lstrcatW(path, name);
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    char bytes[8192];
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    DWORD written = 0;
    if (size > 1) {
        WriteFile(file, bytes, (DWORD)(size - 1), &written, NULL);
    }
    CloseHandle(file);
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            AppendUtf8(L"wincmd.ini", L"[Layout]\r\nSavedOnClose=1\r\n");
            AppendUtf8(L"standin.log", L"closed\n");
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
    (void)previous;
    (void)arguments;
    GetModuleFileNameW(NULL, folder, MAX_PATH);
    wchar_t* slash = folder + lstrlenW(folder);
    while (slash > folder && slash[-1] != L'\\') {
        --slash;
    }
    *slash = L'\0';

    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TTOTAL_CMD";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"TTOTAL_CMD", L"Stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                NULL, NULL, instance, NULL);
    ShowWindow(window, show);

    AppendUtf8(L"standin.log", L"started ");
    AppendUtf8(L"standin.log", GetCommandLineW());
    AppendUtf8(L"standin.log", L"\n");

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
