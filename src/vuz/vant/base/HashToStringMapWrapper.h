#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class HashedStringMapMutex;

// The process text table: the first text registered for each 32-bit name hash. Entries and
// texts come from two linear arenas (the system heap once they are full), are never removed
// and never move, so a returned text stays valid for the life of the process.
class HashToStringMapWrapper {
public:
    static HashToStringMapWrapper* GetInstance();

    HashToStringMapWrapper();
    ~HashToStringMapWrapper();
    HashToStringMapWrapper(const HashToStringMapWrapper&) = delete;
    HashToStringMapWrapper& operator=(const HashToStringMapWrapper&) = delete;

    // Records the text under the hash unless the hash is present; returns the stored text (the
    // first one registered when the hash was present).
    const char* Register(std::uint32_t hash, UtfStringView text);
    // The text registered for the hash; null when none was.
    const char* Find(std::uint32_t hash) const;

private:
    struct Entry;
    struct Arena {
        char* begin = nullptr;
        std::size_t used = 0;
        std::size_t capacity = 0;
    };

    void* AllocateFrom(Arena& arena, std::size_t size);
    Entry* Lookup(std::uint32_t hash) const;
    void Rehash(std::size_t bucketCount);

    HashedStringMapMutex* m_mutex;
    Arena m_entryArena;
    Arena m_textArena;
    Entry** m_buckets = nullptr;
    std::size_t m_bucketCount = 0;
    std::size_t m_size = 0;
};

} // namespace Vant
