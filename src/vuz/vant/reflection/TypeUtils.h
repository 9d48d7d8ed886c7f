#pragma once

#include "vuz/vant/reflection/Field.h"

namespace Vant {

class Type;

namespace TypeUtils {

// The object a member holds by its pointer kind: the first word for raw and shared pointers, the
// second for owning pointers, the member itself otherwise.
void* GetHeldObject(void* member, PointerKind kind);
inline const void* GetHeldObject(const void* member, PointerKind kind) {
    return GetHeldObject(const_cast<void*>(member), kind);
}

// The held object when the type or one of its bases is self-aware (its dynamic type can be asked
// for), else null.
void* ResolveObjectPointer(void* member, const Type* type, PointerKind kind);

// Makes the shared pointer in `sharedPtr` (storage of a SharedPtr) own a new copy of `source`.
void AssignSharedCopy(void* sharedPtr, const Type& type, const void* source);
// Makes the owning pointer in `uniquePtr` own a new copy of `source`. Its previous object is not
// released: pass an empty one.
void AssignNewCopy(void* uniquePtr, const Type& type, const void* source);

// True when the registered fields (plus a virtual-table pointer the type introduces) cover the
// bytes the type adds to its base; logs reordering advice on the way.
bool ValidateLayout(const Type& type, bool recursive);

} // namespace TypeUtils
} // namespace Vant
