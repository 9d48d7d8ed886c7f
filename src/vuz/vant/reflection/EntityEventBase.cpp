#include "vuz/vant/reflection/EntityEventBase.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

constexpr const char* kArgNames[] = {"argName1",  "argName2",  "argName3",  "argName4",  "argName5",  "argName6",
                                     "argName7",  "argName8",  "argName9",  "argName10", "argName11", "argName12",
                                     "argName13", "argName14", "argName15", "argName16"};

void RegisterEntityEventBase(TypeRegistry& registry) { registry.GetType<EntityEventBase>(); }

} // namespace

VANT_QUEUE_TYPE_REGISTRATION(EntityEventBase, &RegisterEntityEventBase);

const char* GetEntityEventArgName(std::size_t position, std::size_t count) {
    if (position == 0 || position > count)
        return nullptr;
    if (count == 1)
        return "argName";
    if (position > sizeof(kArgNames) / sizeof(kArgNames[0]))
        return nullptr;
    return kArgNames[position - 1];
}

} // namespace Vant
