#include "vuz/vant/reflection/LifecycleOps.h"

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {
namespace Lifecycle {
namespace {

// Run when the last use goes: the object's own destroy function, then its memory back to the
// allocator that made it.
struct RecordDeleter {
    DestroyFn destroy;
    Allocator* allocator;

    void operator()(void* object) const noexcept {
        if (!object)
            return;
        destroy(object);
        allocator->Free(object);
    }
};

// Stands for any pointee: an owning pointer's layout does not depend on it.
struct AnyObject;

} // namespace

std::shared_ptr<void> MakeSharedOwner(void* object, DestroyFn destroy) {
    return std::shared_ptr<void>(object, RecordDeleter{destroy, GetAllocatorCore()}, ControlBlockAllocator<void>());
}

void MakeUnique(void* out, void* object) {
    static_assert(sizeof(UniquePtr<AnyObject>) == 2 * sizeof(void*), "an owning pointer is allocator and object");
    ::new (out) UniquePtr<AnyObject>(static_cast<AnyObject*>(object), UniquePtrDeleter<AnyObject>(GetAllocatorCore()));
}

} // namespace Lifecycle
} // namespace Vant
