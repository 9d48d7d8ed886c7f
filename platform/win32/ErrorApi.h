#pragma once

#include "platform/win32/Win32Types.h"

// The calling thread's last-error code, as the layers' calls set it.
DWORD GetLastError();
void SetLastError(DWORD code);
