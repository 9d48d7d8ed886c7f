#pragma once

#include "platform/win32/Win32Types.h"

// Loading of shared libraries over dlopen. A bare file name is looked for first in the folder of
// the running program and then where the system looks for libraries, as Windows does; a name with
// a "/" is used as it is. Every symbol is bound at load time, so a library whose dependencies are
// missing fails here. On failure the reason is written to standard error and the last error is
// ERROR_MOD_NOT_FOUND.
HMODULE LoadLibraryA(LPCSTR fileName);
HMODULE LoadLibraryW(LPCWSTR fileName);
// Null, with ERROR_PROC_NOT_FOUND, when the library exports no such name.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Only the running program itself (a null name) is known here.
HMODULE GetModuleHandleA(LPCSTR moduleName);
