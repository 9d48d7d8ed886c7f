#include "vuz/vant/base/SingletonFactory.h"

#include <cstdlib>

namespace Vant {
namespace {
SingletonFactory* g_installed = nullptr;
}

SingletonFactory* GetSingletonRegistry() {
    if (g_installed)
        return g_installed;
    // Never destroyed: instances outlive every static destructor that might still use them.
    static SingletonFactory* own = new (std::malloc(sizeof(SingletonFactory))) SingletonFactory();
    return own;
}

void SetSingletonRegistry(SingletonFactory* factory) { g_installed = factory; }

} // namespace Vant
