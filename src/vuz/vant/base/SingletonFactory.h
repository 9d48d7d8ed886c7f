#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"

namespace Vant {

// Process-wide map from a class to its single instance, created on first request under a
// recursive lock, so a constructor may itself request other singletons. Instances live until
// the process ends.
class SingletonFactory {
public:
    SingletonFactory();
    ~SingletonFactory();
    SingletonFactory(const SingletonFactory&) = delete;
    SingletonFactory& operator=(const SingletonFactory&) = delete;

    // The instance of T, default-constructed on first request.
    template <class T> T* GetOrCreate() {
        ScopedLock lock(*this);
        if (void* found = Find(Key<T>()))
            return static_cast<T*>(found);
        return Construct<T>();
    }

    // Constructs the instance of T with the given arguments; fatal when one exists.
    template <class T, class... Args> T* Create(Args&&... args) {
        ScopedLock lock(*this);
        if (Find(Key<T>()))
            Abort("it == m_singletons.end()", "vuz/vant/base/SingletonFactory:29");
        return Construct<T>(std::forward<Args>(args)...);
    }

    // Takes over an instance built elsewhere from its owning pointer (a UniquePtr): the record
    // keeps the allocator that made it. Fatal when one exists.
    template <class OwningPtr> typename OwningPtr::element_type* Register(OwningPtr instance) {
        using T = typename OwningPtr::element_type;
        ScopedLock lock(*this);
        if (Find(Key<T>()))
            Abort("it == m_singletons.end()", "vuz/vant/base/SingletonFactory:45");
        Allocator* allocator = instance.get_deleter().GetAllocator();
        T* object = instance.get();
        void* memory = object;
        if constexpr (std::is_polymorphic_v<T>)
            memory = dynamic_cast<void*>(object);
        Insert(Key<T>(), allocator, object, memory);
        instance.release();
        return object;
    }

    // The existing instance of T; fatal when there is none.
    template <class T> T* Get() {
        ScopedLock lock(*this);
        void* found = Find(Key<T>());
        if (!found)
            Abort("it != m_singletons.end()", "vuz/vant/base/SingletonFactory:59");
        return static_cast<T*>(found);
    }

private:
    struct Impl;

    class ScopedLock {
    public:
        explicit ScopedLock(SingletonFactory& factory) : m_factory(factory) { m_factory.Lock(); }
        ~ScopedLock() { m_factory.Unlock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        SingletonFactory& m_factory;
    };

    template <class T> static std::size_t Key() { return typeid(T).hash_code(); }

    template <class T, class... Args> T* Construct(Args&&... args) {
        AllocatorCore* core = GetAllocatorCore();
        void* memory = core->Allocate(sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        T* instance = nullptr;
        try {
            instance = new (memory) T(std::forward<Args>(args)...);
            Insert(Key<T>(), core, instance, memory);
        } catch (...) {
            if (instance)
                instance->~T();
            core->Free(memory);
            throw;
        }
        return instance;
    }

    void Lock();
    void Unlock();
    void* Find(std::size_t key);
    // The record frees memory (the complete object) through the allocator.
    void Insert(std::size_t key, Allocator* allocator, void* instance, void* memory);

    Impl* m_impl;
};

// The process factory: the one a plug-in host installed, else the library's own.
SingletonFactory* GetSingletonRegistry();
// Installs the host's factory; call before the first request of any singleton.
void SetSingletonRegistry(SingletonFactory* factory);

// Empty base of several factory-held classes. The typed getter caches the instance.
template <class T> class Singleton {
public:
    static T* GetInstance() {
        static T* const instance = GetSingletonRegistry()->GetOrCreate<T>();
        return instance;
    }
};

} // namespace Vant
