#pragma once

#include "platform/win32/Win32Types.h"

// The registry of a machine that has none: no key opens (ERROR_FILE_NOT_FOUND), so whatever the
// program reads from it is absent.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegCloseKey(HKEY key);
