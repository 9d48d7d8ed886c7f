#include "platform/win32/UserApi.h"

#include <cstdio>
#include <string>

#include "platform/win32/WideText.h"

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    const std::string line = Win32Layer::ToUtf8(caption) + ": " + Win32Layer::ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return IDOK;
}
