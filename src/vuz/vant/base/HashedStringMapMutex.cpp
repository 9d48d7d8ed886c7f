#include "vuz/vant/base/HashedStringMapMutex.h"

#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {

HashedStringMapMutex* HashedStringMapMutex::GetInstance() {
    static HashedStringMapMutex* const instance = GetSingletonRegistry()->GetOrCreate<HashedStringMapMutex>();
    return instance;
}

} // namespace Vant
