#include "engine/vant/entity/transform/SkeletonSystem.h"

#include <cstring>

#include "engine/vant/entity/SystemComponents.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/SkeletonResourceModificationDetectionSystem.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

namespace {

// Every skeleton task writes the skeletons; the poses themselves come with the animation side.
// Each answers its own class name; the named ones run under their task names.
class SkeletonTaskSystem : public System {
public:
    SkeletonTaskSystem(const char* typeName, const char* taskName)
        : m_typeName(typeName), m_typeHash(MakeTypeHash(typeName)), m_taskName(taskName) {}
    const char* GetTypeName() const override { return m_typeName; }
    TypeHash GetTypeHash() const override { return m_typeHash; }
    const char* GetTaskName() const override { return m_taskName ? m_taskName : m_typeName; }
    void Init(World& world) override { OwnComponents<SkeletonComponent>(world); }
    using System::Update;
    void Update(float) override {}

private:
    const char* m_typeName;
    TypeHash m_typeHash;
    const char* m_taskName;
};

// Places skeletons in the world: after the transforms of their entities are known.
class SkeletonWorldTransformsSystem final : public SkeletonTaskSystem {
public:
    SkeletonWorldTransformsSystem()
        : SkeletonTaskSystem("SkeletonUpdateWorldTransformsSystem", "update_world_transforms") {}
    void Init(World& world) override {
        SkeletonTaskSystem::Init(world);
        world.CreateComponentManager<TransformComponent>();
        m_readMask = world.MakeSignature<TransformComponent>();
        constexpr const char kAfter[] = "TransformSystem";
        AddDependency(kAfter, std::strlen(kAfter));
    }
};

} // namespace

SkeletonSystem::SkeletonSystem() = default;
SkeletonSystem::~SkeletonSystem() = default;

void SkeletonSystem::Init(World&) {
    AddSubSystem(MakeUnique<SkeletonResourceModificationDetectionSystem>(GetAllocatorCore()));
    AddSubSystem(
        MakeUnique<SkeletonTaskSystem>(GetAllocatorCore(), "SkeletonUpdateAnimationsSystem", "update_animations"));
    AddSubSystem(MakeUnique<SkeletonTaskSystem>(GetAllocatorCore(), "SkeletonUpdateRelativeTransformsSystem",
                                                "update_relative_transforms"));
    AddSubSystem(MakeUnique<SkeletonWorldTransformsSystem>(GetAllocatorCore()));
}

} // namespace Vant
