#include "vuz/vant/base/SingletonFactory.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace Vant {

struct SingletonFactory::Impl {
    struct Record {
        Allocator* allocator;
        void* instance;
        void* memory;
    };
    using Map = std::unordered_map<std::size_t, Record, std::hash<std::size_t>, std::equal_to<std::size_t>,
                                   StlAllocatorProxy<std::pair<const std::size_t, Record>>>;

    std::recursive_mutex lock;
    Map singletons{Map::allocator_type(GetAllocatorCore())};
};

SingletonFactory::SingletonFactory() {
    void* memory = GetAllocatorCore()->Allocate(sizeof(Impl));
    if (!memory)
        throw std::bad_alloc();
    m_impl = new (memory) Impl();
}

SingletonFactory::~SingletonFactory() {
    // The memory of every instance goes back to the allocator that made it, without running
    // destructors: instances may refer to each other in any order.
    for (auto& [key, record] : m_impl->singletons)
        record.allocator->Free(record.memory);
    m_impl->~Impl();
    GetAllocatorCore()->Free(m_impl);
}

void SingletonFactory::Lock() { m_impl->lock.lock(); }

void SingletonFactory::Unlock() { m_impl->lock.unlock(); }

void* SingletonFactory::Find(std::size_t key) {
    auto it = m_impl->singletons.find(key);
    return it == m_impl->singletons.end() ? nullptr : it->second.instance;
}

void SingletonFactory::Insert(std::size_t key, Allocator* allocator, void* instance, void* memory) {
    m_impl->singletons.emplace(key, Impl::Record{allocator, instance, memory});
}

namespace {
std::atomic<SingletonFactory*> g_installed{nullptr};
}

SingletonFactory* GetSingletonRegistry() {
    if (SingletonFactory* installed = g_installed.load(std::memory_order_acquire))
        return installed;
    // Never torn down: instances must outlive every static destructor that might still use
    // them, so neither they nor the map are returned at exit.
    alignas(SingletonFactory) static unsigned char storage[sizeof(SingletonFactory)];
    static SingletonFactory* own = new (storage) SingletonFactory();
    return own;
}

void SetSingletonRegistry(SingletonFactory* factory) { g_installed.store(factory, std::memory_order_release); }

} // namespace Vant
