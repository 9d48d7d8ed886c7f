#include "vuz/vant/user/UserGameProfile.h"

#include <mutex>
#include <utility>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

namespace {

std::mutex g_currentProfileLock;
// A pointer to a holder that is never destroyed: profiles may be asked for while the process ends.
SharedPtr<UserGameProfile>& CurrentUserGameProfile() {
    static SharedPtr<UserGameProfile>* current = new SharedPtr<UserGameProfile>();
    return *current;
}

} // namespace

struct UserGameProfile::Impl {
    mutable std::mutex lock;
    User user;
};

UserGameProfile::UserGameProfile(UtfStringView userName)
    : m_userName(userName), m_impl(new (GetAllocatorCore()->Allocate(sizeof(Impl))) Impl()) {}

UserGameProfile::~UserGameProfile() {
    m_impl->~Impl();
    GetAllocatorCore()->Free(m_impl);
}

User UserGameProfile::GetUser() const {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->user;
}

void UserGameProfile::SetUser(const User& user) {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->user = user;
}

SharedPtr<UserGameProfile> UserGameProfile::GetCurrent() {
    std::lock_guard<std::mutex> guard(g_currentProfileLock);
    return CurrentUserGameProfile();
}

void UserGameProfile::SetCurrent(SharedPtr<UserGameProfile> profile) {
    SharedPtr<UserGameProfile> previous;
    {
        std::lock_guard<std::mutex> guard(g_currentProfileLock);
        previous = std::exchange(CurrentUserGameProfile(), std::move(profile));
    }
    // The previous profile is released outside the lock: its destructor may take other locks.
}

} // namespace Vant
