#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {

class ActionComponent;
class TypeRegistry;

// Binds every new action component to its player's mapper stack and pushes the mappers it lists;
// while its flag is set it also runs the process-wide action context's update.
class ActionSystem : public System {
public:
    explicit ActionSystem(std::uint32_t updateActionContext);
    ~ActionSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Writes ActionComponent only, and binds the components created from now on.
    void Init(World& world) override;
    void Update(float dt) override;

    // 0 turns the context's update off.
    void SetUpdateActionContext(std::uint32_t flag) { m_updateActionContext = flag; }
    std::uint32_t GetUpdateActionContext() const { return m_updateActionContext; }

    // Gives the component its stack when it has none, then creates and pushes its listed mappers
    // (priority 0); an entry whose push is accepted becomes owned.
    static void BindComponent(ActionComponent& component);

private:
    std::uint32_t m_updateActionContext;
};

// Files "ActionSystem", "ActionComponent" and "ActionMapperInfo". Queued at static initialisation.
void RegisterActionSystemTypes(TypeRegistry& registry);

} // namespace Vant
