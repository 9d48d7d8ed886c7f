#include "vuz/vant/base/UserFolder.h"

#include <atomic>
#include <cstdlib>

namespace Vant {
namespace {

const char* TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

std::atomic<UserFolderProvider> g_provider{nullptr};

} // namespace

const char* GetUserFolder() {
    UserFolderProvider provider = g_provider.load(std::memory_order_acquire);
    const char* folder = provider ? provider() : nullptr;
    return folder ? folder : TemporaryFolder();
}

void SetUserFolderProvider(UserFolderProvider provider) { g_provider.store(provider, std::memory_order_release); }

} // namespace Vant
