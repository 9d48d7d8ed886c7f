#include "vuz/vant/base/ApplicationUserFolder.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/UserFolder.h"

namespace Vant {
namespace {

// A caller of the provider may still hold an earlier text: every text set stays for the life of
// the process, each linked to the one before.
struct FolderText {
    std::string text;
    const FolderText* previous;
};

std::atomic<const FolderText*> g_folder{nullptr};

const char* ApplicationFolderProvider() {
    const FolderText* folder = g_folder.load(std::memory_order_acquire);
    return folder ? folder->text.c_str() : nullptr;
}

} // namespace

UtfString ComputeApplicationUserFolder(UtfStringView applicationName) {
    if (applicationName.empty())
        return UtfString();
    UtfString folder;
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && *documents) {
        folder = documents;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return UtfString();
        folder = home;
        PathUtils::Combine(folder, "Documents");
    }
    PathUtils::Combine(folder, applicationName);
    return folder;
}

bool SetApplicationUserFolder(UtfStringView applicationName) {
    const UtfString folder = ComputeApplicationUserFolder(applicationName);
    if (folder.empty() || PathUtils::CreateDirectories(folder.c_str()) != 0) {
        SetUserFolderProvider(nullptr);
        return false;
    }
    const FolderText* previous = g_folder.load(std::memory_order_acquire);
    g_folder.store(new FolderText{std::string(folder.data(), folder.size()), previous}, std::memory_order_release);
    SetUserFolderProvider(&ApplicationFolderProvider);
    return true;
}

} // namespace Vant
