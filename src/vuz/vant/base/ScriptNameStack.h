#pragma once

#include <cstdint>
#include <vector>

namespace Vant {

// Name hashes of the Lua scripts running on the calling thread, innermost last. The script runtime
// pushes around every call into a script and pops after it; reports read a copy.
class ScriptNameStack {
public:
    static void Push(std::uint32_t nameHash);
    // Popping an empty stack does nothing.
    static void Pop();
    static std::vector<std::uint32_t> Copy();
    // The innermost name on the calling thread; with none, the name that any thread pushed last (kept
    // for reports made outside every call), else 0.
    static std::uint32_t GetCurrent();

    // Push for the life of a scope.
    class Scope {
    public:
        explicit Scope(std::uint32_t nameHash) { Push(nameHash); }
        ~Scope() { Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace Vant
