#include "vuz/vant/reflection/ContainerTypeHooks.h"

namespace Vant {
namespace {

// Set during static initialisation, before any record is built.
TypeSerializeFn g_byteVectorSerializer = nullptr;
TypeSerializeFn g_shortPairSerializer = nullptr;

} // namespace

TypeSerializeFn GetByteVectorSerializer() { return g_byteVectorSerializer; }

TypeSerializeFn GetShortPairSerializer() { return g_shortPairSerializer; }

void SetBuilderSerializers(TypeSerializeFn byteVector, TypeSerializeFn shortPair) {
    g_byteVectorSerializer = byteVector;
    g_shortPairSerializer = shortPair;
}

} // namespace Vant
