#include "engine/vant/entity/affector/Affector.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/vant/entity/affector/AffectorComponent.h"
#include "engine/vant/entity/affector/AffectorLambda.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

UniquePtr<AffectorLambda> NoAffectorLambda() {
    return UniquePtr<AffectorLambda>(nullptr, UniquePtrDeleter<AffectorLambda>(GetAllocatorCore()));
}

void CheckAffectorFlagBit(std::size_t bit) {
    if (bit >= 8)
        throw std::out_of_range("invalid bitset position");
}

} // namespace

AffectorLambda::~AffectorLambda() = default;

void AffectorLambda::Update(World*, Entity, float) {}

bool AffectorLambda::IsFinished() const { return completed; }

UniquePtr<AffectorLambda> CloneAffectorLambda(const AffectorLambda& behaviour) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterAffectorTypes(registry);
    const Type* type = registry.FindType(behaviour.GetTypeHash());
    if (!type || !type->GetCopyConstruct() || type->GetSize() == 0) {
        Log((std::string("ERROR: affector behaviour `") + behaviour.GetTypeName() + "` has no type record; not copied")
                .c_str(),
            "engine/vant/entity/affector/Affector");
        return NoAffectorLambda();
    }
    void* memory = GetAllocatorCore()->Allocate(static_cast<std::size_t>(type->GetSize()));
    if (!memory)
        return NoAffectorLambda();
    type->GetCopyConstruct()(memory, &behaviour);
    // Every behaviour derives from AffectorLambda alone, so the object starts with its base.
    return UniquePtr<AffectorLambda>(static_cast<AffectorLambda*>(memory),
                                     UniquePtrDeleter<AffectorLambda>(GetAllocatorCore()));
}

Affector::Affector(void* owner, const AffectorLambda& behaviour)
    : lambda(CloneAffectorLambda(behaviour)), m_owner(owner) {}

Affector::Affector(const Affector& other)
    : lambda(other.CloneLambda()), m_owner(other.m_owner), m_flags(other.m_flags) {}

Affector::Affector(Affector&& other) noexcept
    : lambda(std::move(other.lambda)), m_owner(other.m_owner), m_flags(other.m_flags) {}

Affector& Affector::operator=(const Affector& other) {
    if (this != &other) {
        lambda = other.CloneLambda();
        m_owner = other.m_owner;
        m_flags = other.m_flags;
    }
    return *this;
}

Affector& Affector::operator=(Affector&& other) noexcept {
    lambda = std::move(other.lambda);
    m_owner = other.m_owner;
    m_flags = other.m_flags;
    return *this;
}

Affector::~Affector() = default;

void Affector::Update(World* world, Entity e, float dt) {
    if (lambda)
        lambda->Update(world, e, dt);
}

bool Affector::IsFinished() const { return !lambda || lambda->IsFinished(); }

UniquePtr<AffectorLambda> Affector::CloneLambda() const {
    return lambda ? CloneAffectorLambda(*lambda) : NoAffectorLambda();
}

void Affector::SetFlag(std::size_t bit, bool on) {
    CheckAffectorFlagBit(bit);
    m_flags.set(bit, on);
}

bool Affector::GetFlag(std::size_t bit) const {
    CheckAffectorFlagBit(bit);
    return m_flags.test(bit);
}

Affector& AffectorComponent::AddAffector(const AffectorLambda& prototype) {
    affectors.emplace_back(this, prototype);
    return affectors.back();
}

void AffectorComponent::Update(World* world, Entity e, float dt) {
    for (Affector& affector : affectors)
        affector.Update(world, e, dt);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < affectors.size(); ++i) {
        Affector& affector = affectors[i];
        if (affector.IsFinished() && affector.GetFlag(Affector::kRemoveWhenFinished))
            continue;
        if (kept != i)
            affectors[kept] = std::move(affector);
        ++kept;
    }
    while (affectors.size() > kept)
        affectors.pop_back();
}

void RegisterAffectorTypes(TypeRegistry& registry) {
    Type* base = registry.GetType<AffectorLambda>();
    if (base->GetFields().empty())
        base->AddField<bool>("completed", offsetof(AffectorLambda, completed));
    Type* affector = registry.GetType<Affector>();
    if (affector->GetFields().empty())
        affector->AddField<UniquePtr<AffectorLambda>>("lambda", offsetof(Affector, lambda));
}

namespace AffectorRegistration {
VANT_QUEUE_TYPE_REGISTRATION(Affector, &RegisterAffectorTypes);
} // namespace AffectorRegistration

} // namespace Vant

#pragma GCC diagnostic pop
