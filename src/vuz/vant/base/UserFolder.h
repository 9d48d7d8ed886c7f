#pragma once

namespace Vant {

// Supplies the user folder: a zero-terminated path that stays valid for the life of the process.
using UserFolderProvider = const char* (*)();

// The folder that holds the log and crash reports. Until the application installs its provider
// this is the temporary folder (TMPDIR, else /tmp).
const char* GetUserFolder();

// Installs the provider; null restores the temporary folder.
void SetUserFolderProvider(UserFolderProvider provider);

} // namespace Vant
