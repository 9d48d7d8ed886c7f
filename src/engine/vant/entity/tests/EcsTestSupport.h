#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityInfo.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace VantTest {

// Component types of the store tests.
struct Tag4 {
    std::uint32_t value = 0;
};
struct Float2 {
    float x = 0, y = 0;
};
struct Wide8 {
    double value = 0; // 8-aligned
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Quad16 {
    float v[4] = {};
};
struct Byte1 {
    std::uint8_t value = 0;
};
struct Marker {}; // no data
struct Huge {
    unsigned char bytes[16388];
};

// Owns one heap cell while it holds a value; moving hands the cell over. Counts what the store does
// to it, so a destroyed moved-from value or a lost one shows.
struct Counted {
    static inline int constructed = 0;
    static inline int moved = 0;
    static inline int destroyed = 0;
    static inline int liveCells = 0;
    static void ResetCounts() { constructed = moved = destroyed = liveCells = 0; }

    Counted() : cell(new int(0)) {
        ++constructed;
        ++liveCells;
    }
    Counted(Counted&& other) noexcept : cell(other.cell) {
        other.cell = nullptr;
        ++moved;
    }
    Counted(const Counted& other) : cell(new int(*other.cell)) {
        ++constructed;
        ++liveCells;
    }
    ~Counted() {
        if (cell) {
            delete cell;
            --liveCells;
        }
        ++destroyed;
    }
    int* cell;
};

// Owns one heap cell and has no move of its own: moving one copies it, so the value left behind
// still holds its cell until it is destroyed.
struct CopiedOnMove {
    static inline int liveCells = 0;

    CopiedOnMove() : cell(new int(0)) { ++liveCells; }
    CopiedOnMove(const CopiedOnMove& other) : cell(new int(*other.cell)) { ++liveCells; }
    CopiedOnMove& operator=(const CopiedOnMove& other) {
        *cell = *other.cell;
        return *this;
    }
    ~CopiedOnMove() {
        delete cell;
        --liveCells;
    }
    int* cell;
};

// What the typed registration of the world does: id from the store's registry, the type's
// operations on a typed manager, the manager filed in the store.
template <class T> std::int32_t RegisterComponent(Vant::Ecs& ecs, const char* name) {
    const Vant::TypeHash hash = Vant::MakeTypeHash(name);
    const auto id = static_cast<std::int32_t>(ecs.GetComponentIdRegistry().GetOrAddId(hash));
    auto manager = Vant::MakeShared<Vant::ComponentManager<T>>(Vant::GetAllocatorCore());
    manager->SetTypeOps(Vant::MakeComponentTypeOps<T>(), hash, id);
    ecs.RegisterComponentManager(id, hash, manager->GetComponentSize(), manager);
    return id;
}

// Adds a default-constructed component through one signature change.
inline void* AddDefault(Vant::Ecs& ecs, Vant::Entity e, std::int32_t id) {
    Vant::ComponentMask signature = ecs.GetSignature(e);
    signature.Set(static_cast<std::uint32_t>(id));
    ecs.SetSignature(e, signature);
    void* data = ecs.GetComponent(e, id, Vant::ComponentAccess::Write);
    if (data)
        ecs.GetComponentManager(id)->Construct(data);
    return data;
}

// Fills a component's bytes with 0xA5, so that a later use of the same slot that relies on finding
// zeros (or a constructed value) reads garbage instead.
inline void Poison(Vant::Ecs& ecs, Vant::Entity e, std::int32_t id) {
    void* data = ecs.GetComponent(e, id, Vant::ComponentAccess::Read);
    ASSERT_NE(data, nullptr);
    std::memset(data, 0xA5, ecs.GetComponentManager(id)->GetComponentSize());
}

// Counts the calls that reach the process allocator core while it is installed, passing them on to
// the core it replaced. Engine containers allocate past the core and free through the core they
// were made with, so a container made and dropped while it is installed shows as frees.
class AllocationCounter : public Vant::AllocatorCore {
public:
    AllocationCounter() : m_previous(Vant::GetAllocatorCore()) { Vant::SetAllocatorCore(this); }
    ~AllocationCounter() { Vant::SetAllocatorCore(m_previous); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    void* Allocate(std::size_t size) override {
        ++allocations;
        return m_previous->Allocate(size);
    }
    void Free(void* pointer) override {
        if (pointer)
            ++frees;
        m_previous->Free(pointer);
    }
    bool Owns(void*& block) override { return m_previous->Owns(block); }
    // Blocks seen: each one is either taken here or given back here.
    int Blocks() const { return allocations > frees ? allocations : frees; }

    int allocations = 0;
    int frees = 0;

private:
    Vant::AllocatorCore* m_previous;
};

template <class T> T* Component(Vant::Ecs& ecs, Vant::Entity e, std::int32_t id) {
    return static_cast<T*>(ecs.GetComponent(e, id, Vant::ComponentAccess::Read));
}

inline Vant::ComponentMask Mask(std::initializer_list<std::int32_t> ids) {
    Vant::ComponentMask mask;
    for (std::int32_t id : ids)
        mask.Set(static_cast<std::uint32_t>(id));
    return mask;
}

// A store that records the row moves its groups report.
class RecordingEcs : public Vant::Ecs {
public:
    struct RowChange {
        Vant::Entity entity;
        std::int32_t from;
        std::int32_t to;
        bool operator==(const RowChange& o) const { return entity == o.entity && from == o.from && to == o.to; }
    };
    void OnEntityRowChanged(Vant::Entity entity, std::int32_t oldRow, std::int32_t newRow) override {
        rowChanges.push_back({entity, oldRow, newRow});
        Ecs::OnEntityRowChanged(entity, oldRow, newRow);
    }
    std::vector<RowChange> rowChanges;
};

// Captures the log lines written while it lives.
class LogCapture {
public:
    LogCapture() { ::testing::internal::CaptureStdout(); }
    ~LogCapture() {
        if (!m_taken)
            ::testing::internal::GetCapturedStdout();
    }
    std::string Take() {
        m_taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool m_taken = false;
};

} // namespace VantTest
