#include "launcher/Launcher.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "launcher/LauncherChecks.h"
#include "platform/win32/ErrorApi.h"
#include "platform/win32/LibraryApi.h"
#include "platform/win32/RegistryApi.h"
#include "platform/win32/SyncApi.h"
#include "platform/win32/UserApi.h"

// Presence in the program that starts the process asks hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) std::uint32_t NvOptimusEnablement = 1;
__attribute__((visibility("default"))) std::uint32_t AmdPowerXpressRequestHighPerformance = 1;
}

namespace {

using EntryProcedure = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);
using SwitchProcedure = void (*)();

constexpr const wchar_t* kRuntimeLibraries[] = {L"libstdc++.so.6", L"libgcc_s.so.1"};
constexpr const wchar_t kMutexName[] = L"D2766B87-DEE3-3F64-53B4-CDBBEE3F848B";
constexpr const char kGameLibrary[] = "libmarrowlance_dll_win_release.so";
constexpr const wchar_t kGameLibraryWide[] = L"libmarrowlance_dll_win_release.so";
constexpr const wchar_t kRuntimePackageAddress[] = L"https://packages.debian.org/stable/libstdc++6";
constexpr const wchar_t kAuraSyncAddress[] = L"https://www.asus.com/campaign/aura/";
constexpr const wchar_t kArmouryCrateAddress[] = L"https://www.asus.com/supportonly/armoury%20crate/";
constexpr const wchar_t kAsusDriverKey[] =
    L"SOFTWARE\\Classes\\CLSID\\{9C9E903E-BBC7-4A0E-8326-ED6AC85B9FCC}\\Instance\\"
    L"{E9BBD754-6CF4-492E-BA89-782177A2771B}\\Instance\\{3F49AD29-52D9-46A5-A608-203D54E7D12A}";
constexpr DWORD kVersionBufferCharacters = 2048;

int Fail(const std::wstring& text, const wchar_t* caption, int code) {
    MessageBoxW(nullptr, text.c_str(), caption, MB_ICONERROR);
    return code;
}

// The library is expected to export both switches; without the one needed, the launcher goes on.
void CallSwitch(HMODULE library, const char* name) {
    const auto procedure = reinterpret_cast<SwitchProcedure>(GetProcAddress(library, name));
    if (procedure)
        procedure();
}

} // namespace

bool CheckAsusDriverOutdated() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAsusDriverKey, 0, KEY_READ, &key) != static_cast<LSTATUS>(ERROR_SUCCESS))
        return false;
    wchar_t version[kVersionBufferCharacters + 1] = {};
    DWORD size = kVersionBufferCharacters * sizeof(wchar_t);
    const LSTATUS read = RegQueryValueExW(key, L"Version", nullptr, nullptr, reinterpret_cast<LPBYTE>(version), &size);
    RegCloseKey(key);
    if (read != static_cast<LSTATUS>(ERROR_SUCCESS))
        return false;
    // The value ends at its first zero or at the end of its data; the extra element keeps it ended.
    return Marrowlance::IsAsusDriverVersionOutdated(version);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    std::uint32_t ecx = 0;
    if (!Marrowlance::ReadCpuidLeaf1Ecx(ecx) || !Marrowlance::HasSse41(ecx))
        return Fail(L"Your CPU must support SSE 4.1 instruction set.", L"CPU not supported", -1);

    if (!Marrowlance::CheckOperatingSystem())
        return Fail(L"Linux kernel 3.17 or greater is required to play The Marrowlance.", L"Unsupported Linux version!",
                    -1);

    // They stay loaded for the life of the process.
    for (const wchar_t* runtime : kRuntimeLibraries) {
        if (!LoadLibraryW(runtime))
            return Fail(std::wstring(L"Install the GNU C++ runtime (package libstdc++6) from ") +
                            kRuntimePackageAddress,
                        L"Missing C++ runtime libraries!", -1);
    }

    // Held until the process ends.
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS)
        return Fail(L"The Marrowlance is already running!", L"Failed to start game", -1);

    const HMODULE library = LoadLibraryA(kGameLibrary);
    if (!library) {
        ReleaseMutex(mutex);
        return Fail(std::wstring(L"ERROR: unable to load: `") + kGameLibraryWide + L"`", L"Unable to load game dll!",
                    3);
    }

    // Before the entry: the library reads the flag while the game starts.
    if (CheckAsusDriverOutdated()) {
        CallSwitch(library, "DisableASUSIntegration");
        const std::wstring warning =
            std::wstring(L"\nYour ASUS RGB driver is out of date and ASUS hardware RGB integration will be disabled.\n"
                         L"\nPlease upgrade by installing a newer version of :\n\nASUS AuraSync\n") +
            kAuraSyncAddress + L"\n\nASUS ArmouryCrate\n" + kArmouryCrateAddress;
        MessageBoxW(nullptr, warning.c_str(), L"Unsupported ASUS AacHAL driver!", MB_ICONWARNING);
    } else {
        CallSwitch(library, "EnableASUSIntegration");
    }

    int result = 2;
    const auto entry = reinterpret_cast<EntryProcedure>(GetProcAddress(library, "VantMain"));
    if (entry)
        result = entry(instance, previousInstance, commandLine, showCommand);
    else
        Fail(L"ERROR: entry procedure not found", L"Entry procedure not found", 2);
    FreeLibrary(library);
    return result;
}
