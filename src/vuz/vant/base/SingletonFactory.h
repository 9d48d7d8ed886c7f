#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"

namespace Vant {

// Process-wide map from a class to its single instance, created on first request under a
// recursive lock. Instances live until the process ends.
class SingletonFactory {
public:
    template <class T>
    T* GetOrCreate() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = m_singletons.find(Key<T>());
        if (it != m_singletons.end())
            return static_cast<T*>(it->second);
        return Insert<T>();
    }

    template <class T, class... Args>
    T* Create(Args&&... args) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = m_singletons.find(Key<T>());
        if (it != m_singletons.end())
            Abort("it == m_singletons.end()", "vuz/vant/base/SingletonFactory:29");
        return Insert<T>(std::forward<Args>(args)...);
    }

    template <class T>
    T* Get() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = m_singletons.find(Key<T>());
        if (it == m_singletons.end())
            Abort("it != m_singletons.end()", "vuz/vant/base/SingletonFactory:59");
        return static_cast<T*>(it->second);
    }

private:
    template <class T>
    static std::size_t Key() { return typeid(T).hash_code(); }

    template <class T, class... Args>
    T* Insert(Args&&... args) {
        AllocatorCore* core = GetAllocatorCore();
        void* memory = core->Allocate(sizeof(T));
        T* instance = nullptr;
        try {
            instance = new (memory) T(std::forward<Args>(args)...);
            m_singletons.emplace(Key<T>(), instance);
        } catch (...) {
            if (instance)
                instance->~T();
            core->Free(memory);
            throw;
        }
        return instance;
    }

    std::recursive_mutex m_lock;
    std::unordered_map<std::size_t, void*> m_singletons;
};

SingletonFactory* GetSingletonRegistry();
void SetSingletonRegistry(SingletonFactory* factory);

// Empty base of several factory-held classes; the typed getter caches the instance.
template <class T>
class Singleton {
public:
    static T* GetInstance() {
        static T* instance = GetSingletonRegistry()->GetOrCreate<T>();
        return instance;
    }
};

} // namespace Vant
