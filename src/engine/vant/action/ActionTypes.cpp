#include "engine/vant/action/ActionTypes.h"

#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/CompositeActions.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

template <class T, class Base> void RegisterDerivedActionType(TypeRegistry& registry) {
    Type* type = registry.GetType<T>();
    if (!type->GetBase())
        type->AddBase<Base>();
}

} // namespace

void RegisterActionTypes(TypeRegistry& registry) {
    registry.GetType<ActionMap>();
    RegisterDerivedActionType<ActionMapper, ActionMap>(registry);
    registry.GetType<CompositeAction>();
    RegisterDerivedActionType<CompositeAndAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeOrAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeAbsMaxAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeSelectAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeBinaryAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeCompareAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeEqualAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeNegateAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeProgresiveAction, CompositeAction>(registry);
    RegisterDerivedActionType<CompositeTapsAction, CompositeAction>(registry);
}

namespace ActionTypeRegistration {
VANT_QUEUE_TYPE_REGISTRATION(ActionMapper, &RegisterActionTypes);
} // namespace ActionTypeRegistration

} // namespace Vant
