#include "vuz/vant/base/HashToStringMapWrapper.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <shared_mutex>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/HashedStringMapMutex.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {
namespace {

constexpr std::size_t kArenaSize = 0x300000;
constexpr std::size_t kAlignment = 16;
constexpr std::size_t kInlineText = 16; // up to 15 bytes and the terminating zero

// Bucket counts: primes, so the bucket index is the hash modulo the count.
constexpr std::size_t kPrimes[] = {
    11ul,        17ul,        29ul,        37ul,        53ul,         67ul,         79ul,         97ul,
    131ul,       193ul,       257ul,       389ul,       521ul,        769ul,        1031ul,       1543ul,
    2053ul,      3079ul,      6151ul,      12289ul,     24593ul,      49157ul,      98317ul,      196613ul,
    393241ul,    786433ul,    1572869ul,   3145739ul,   6291469ul,    12582917ul,   25165843ul,   50331653ul,
    100663319ul, 201326611ul, 402653189ul, 805306457ul, 1610612741ul, 3221225473ul, 4294967291ul,
};

std::size_t NextPrime(std::size_t atLeast) {
    for (std::size_t prime : kPrimes) {
        if (prime >= atLeast)
            return prime;
    }
    return kPrimes[sizeof(kPrimes) / sizeof(kPrimes[0]) - 1];
}

void* AllocateSystem(std::size_t size) {
    void* memory = std::aligned_alloc(kAlignment, (size + kAlignment - 1) & ~(kAlignment - 1));
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

struct HashToStringMapWrapper::Entry {
    std::uint32_t hash;
    std::uint32_t size;
    Entry* next;
    const char* text;
    char inlineText[kInlineText];
};

HashToStringMapWrapper* HashToStringMapWrapper::GetInstance() {
    static HashToStringMapWrapper* const instance = GetSingletonRegistry()->GetOrCreate<HashToStringMapWrapper>();
    return instance;
}

HashToStringMapWrapper::HashToStringMapWrapper() : m_mutex(HashedStringMapMutex::GetInstance()) {
    AllocatorCore* core = GetAllocatorCore();
    m_entryArena.begin = static_cast<char*>(core->Allocate(kArenaSize));
    m_entryArena.capacity = m_entryArena.begin ? kArenaSize : 0;
    m_textArena.begin = static_cast<char*>(core->Allocate(kArenaSize));
    m_textArena.capacity = m_textArena.begin ? kArenaSize : 0;
    Rehash(kPrimes[0]);
    // Both empty hashes print as the empty text.
    Register(0, UtfStringView("", 0));
    Register(StringHash::kOffsetBasis, UtfStringView("", 0));
}

HashToStringMapWrapper::~HashToStringMapWrapper() {
    // Blocks that overflowed the arenas are left: texts handed out must stay valid.
    AllocatorCore* core = GetAllocatorCore();
    core->Free(m_entryArena.begin);
    core->Free(m_textArena.begin);
    std::free(m_buckets);
}

void* HashToStringMapWrapper::AllocateFrom(Arena& arena, std::size_t size) {
    std::size_t rounded = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (arena.capacity - arena.used >= rounded) {
        void* block = arena.begin + arena.used;
        arena.used += rounded;
        return block;
    }
    return AllocateSystem(rounded);
}

HashToStringMapWrapper::Entry* HashToStringMapWrapper::Lookup(std::uint32_t hash) const {
    for (Entry* entry = m_buckets[hash % static_cast<std::uint32_t>(m_bucketCount)]; entry; entry = entry->next) {
        if (entry->hash == hash)
            return entry;
    }
    return nullptr;
}

void HashToStringMapWrapper::Rehash(std::size_t bucketCount) {
    Entry** buckets = static_cast<Entry**>(std::calloc(bucketCount, sizeof(Entry*)));
    if (!buckets)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < m_bucketCount; ++i) {
        for (Entry* entry = m_buckets[i]; entry;) {
            Entry* next = entry->next;
            Entry*& head = buckets[entry->hash % static_cast<std::uint32_t>(bucketCount)];
            entry->next = head;
            head = entry;
            entry = next;
        }
    }
    std::free(m_buckets);
    m_buckets = buckets;
    m_bucketCount = bucketCount;
}

const char* HashToStringMapWrapper::Register(std::uint32_t hash, UtfStringView text) {
    std::lock_guard<HashedStringMapMutex> lock(*m_mutex);
    if (Entry* existing = Lookup(hash))
        return existing->text;

    if (m_size + 1 > m_bucketCount)
        Rehash(NextPrime(m_size + 1));

    static_assert(sizeof(Entry) <= 64, "an entry takes one 64-byte block");
    Entry* entry = new (AllocateFrom(m_entryArena, 64)) Entry();
    entry->hash = hash;
    entry->size = static_cast<std::uint32_t>(text.size());
    char* stored =
        text.size() < kInlineText ? entry->inlineText : static_cast<char*>(AllocateFrom(m_textArena, text.size() + 1));
    if (text.size())
        std::memcpy(stored, text.data(), text.size());
    stored[text.size()] = '\0';
    entry->text = stored;

    Entry*& head = m_buckets[hash % static_cast<std::uint32_t>(m_bucketCount)];
    entry->next = head;
    head = entry;
    ++m_size;
    return stored;
}

const char* HashToStringMapWrapper::Find(std::uint32_t hash) const {
    std::shared_lock<HashedStringMapMutex> lock(*m_mutex);
    Entry* entry = Lookup(hash);
    return entry ? entry->text : nullptr;
}

} // namespace Vant
