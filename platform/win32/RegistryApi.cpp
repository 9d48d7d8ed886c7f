#include "platform/win32/RegistryApi.h"

LSTATUS RegOpenKeyExW(HKEY, LPCWSTR, DWORD, REGSAM, HKEY* result) {
    if (result)
        *result = nullptr;
    return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
}

LSTATUS RegQueryValueExW(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) {
    return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
}

LSTATUS RegCloseKey(HKEY key) {
    return key ? static_cast<LSTATUS>(ERROR_SUCCESS) : static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
}
