#include "engine/vant/entity/SingletonSet.h"

#include <new>
#include <utility>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

std::size_t StlHash<TypeInstanceHolder>::operator()(const TypeInstanceHolder& holder) const noexcept {
    return static_cast<std::size_t>(ToUint(holder.GetTypeHash()));
}

namespace {

constexpr const char* kHolderTypeHashName = "typehash";

// Writing: "typehash", then the instance under its type's name. Reading builds a new instance of
// the named type and hands it to the holder only once it is read, so a failure leaves the holder as
// it was. A hash that names no registered type cannot be read (its size and layout are unknown).
bool SerializeTypeInstanceHolder(Serializer& serializer, void* value, const char*, const Type&) {
    TypeInstanceHolder& holder = *static_cast<TypeInstanceHolder*>(value);
    const Type& hashType = *serializer.GetRegistry().GetType<TypeHash>();
    if (!serializer.IsReading()) {
        TypeHash hash = holder.GetTypeHash();
        serializer.SerializeValue(hashType, kHolderTypeHashName, &hash);
        if (holder.GetData())
            serializer.SerializeValue(*holder.GetType(), holder.GetType()->GetName(), holder.GetData());
        return true;
    }

    TypeHash hash = TypeInstanceHolder::kEmptyHash;
    if (!serializer.SerializeValue(hashType, kHolderTypeHashName, &hash))
        throw SerializeException("TypeInstanceHolder: the entry \"typehash\" is missing");
    if (hash == TypeInstanceHolder::kEmptyHash) {
        holder.Reset();
        return true;
    }
    const Type* type = serializer.GetRegistry().FindType(hash);
    if (!type)
        throw SerializeException(
            UtfString::Format("TypeInstanceHolder: no type is registered under the type hash 0x%08X", ToUint(hash))
                .c_str());
    if (!type->HasTraits(TraitBits::DefaultConstructible))
        throw SerializeException(UtfString::Format("Can not construct type: `%s`", type->GetName()).c_str());
    TypeInstanceHolder read(*type);
    serializer.SerializeValue(*type, type->GetName(), read.GetData());
    holder = std::move(read);
    return true;
}

// The reflected move keeps the source's type hash (the C++ move empties the source entirely).
void MoveTypeInstanceHolder(void* destination, void* source) {
    TypeInstanceHolder& from = *static_cast<TypeInstanceHolder*>(source);
    const Type* type = from.GetType();
    ::new (destination) TypeInstanceHolder(std::move(from));
    if (type)
        from.Adopt(*type, nullptr);
}

} // namespace

void RegisterTypeInstanceHolderType(TypeRegistry& registry) {
    Type* type = registry.GetType<TypeInstanceHolder>();
    type->SetCustomSerializer(&SerializeTypeInstanceHolder);
    type->SetMoveConstruct(&MoveTypeInstanceHolder);
}

void RegisterSingletonSetType(TypeRegistry& registry) {
    RegisterTypeInstanceHolderType(registry);
    registry.GetType<SingletonSet>();
}

namespace SingletonSetRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TypeInstanceHolder, &RegisterTypeInstanceHolderType);
} // namespace SingletonSetRegistration

} // namespace Vant
