#pragma once

#include <string>

#include "platform/win32/Win32Types.h"

// Named mutexes as lock files, for one running copy per user: the mutex "<name>" is an exclusive
// lock (flock) on "$XDG_RUNTIME_DIR/<name>.lock", or on "<temporary folder>/<name>-<uid>.lock"
// without a runtime folder that this process can write to. The system drops the lock when the process ends, however it
// ends, and the descriptor is not inherited by programs the process starts. A mutex that another process holds is
// reported as ERROR_ALREADY_EXISTS, with a handle, as Windows does; a lock file that cannot be opened safely (not a
// plain file of this user) fails without one. Only named mutexes that are initially owned are offered.
HANDLE CreateMutexW(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, LPCWSTR name);
BOOL ReleaseMutex(HANDLE mutex);
BOOL CloseHandle(HANDLE object);

namespace Win32Layer {

// The lock file of a named mutex.
std::string GetMutexLockPath(LPCWSTR name);

} // namespace Win32Layer
