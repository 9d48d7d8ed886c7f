#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class ActionMapper;
class ActionMapperStack;

// A mapper an entity wants on its player's stack.
struct ActionMapperInfo {
    // The name the mapper stands under on the stack.
    UtfString name;
    // The mapper's class, to create it through reflection.
    std::uint32_t mapper_type_hash = 0;
    // True when this component pushed the mapper and so must remove it.
    bool owner = false;
};

// The input side of an entity: the player whose mapper stack it uses and the mappers it puts on
// that stack. The component removes, when it goes, only the mappers it pushed itself.
class ActionComponent {
public:
    ActionComponent();
    // The stack registered for the player, when there is one.
    explicit ActionComponent(const UtfString& playerId);
    explicit ActionComponent(SharedPtr<ActionMapperStack> stack);
    // Shares the stack; the entries are copied as not owned.
    ActionComponent(const ActionComponent& other);
    ActionComponent(ActionComponent&& other) noexcept;
    // Takes the player id and appends the source's entries as not owned; keeps its own stack.
    ActionComponent& operator=(const ActionComponent& other);
    ~ActionComponent();

    // On success the mapper is listed as owned.
    bool PushMapper(const UtfString& name, SharedPtr<ActionMapper> mapper, std::int32_t priority);
    // Only a listed name is removed from the stack.
    void RemoveMapper(const UtfString& name);
    ActionMapper* FindMapper(const UtfString& name) const;

    Vector<ActionMapperInfo> mappers;
    // Empty until the component is bound; never serialized.
    SharedPtr<ActionMapperStack> stack;
    // Empty: the default stack.
    UtfString player_id;
};

} // namespace Vant
