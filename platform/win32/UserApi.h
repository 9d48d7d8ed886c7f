#pragma once

#include "platform/win32/Win32Types.h"

// A message box without a window system: one line "<caption>: <text>" on standard error (UTF-8),
// answered at once with IDOK.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
