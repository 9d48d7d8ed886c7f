#pragma once

#include <cstddef>

// Stack-walking kit: walks a thread's stack and reports each frame's source file, module,
// function and line to a subclass. Frames are resolved from the debug information of the
// loaded modules (Boost.Stacktrace over libbacktrace).
class StackWalker {
public:
    enum StackWalkOptions {
        RetrieveNone = 0,
        RetrieveSymbol = 1,
        RetrieveLine = 2,
        RetrieveModuleInfo = 4,
        RetrieveFileVersion = 8,
        SymBuildPath = 0x10,
        SymUseSymSrv = 0x20,
        OptionsAll = 0x3F
    };

    static constexpr std::size_t kMaxFrames = 1000;

    // The symbol path, process id and process are accepted for the kit's interface; here the
    // walk always covers the calling process.
    explicit StackWalker(int options = OptionsAll, const char* symbolPath = nullptr, unsigned processId = 0,
                         void* process = nullptr);
    virtual ~StackWalker();

    StackWalker(const StackWalker&) = delete;
    StackWalker& operator=(const StackWalker&) = delete;

    // Walks the calling thread's stack, starting at the caller of this function.
    bool ShowCallstack();

    // Reports frames captured elsewhere (for example by a signal handler), most recent first.
    // Each address is resolved as given.
    bool ShowCallstack(void* const* addresses, std::size_t count);

protected:
    // One shown frame. The texts are never null; missing information has its fallback text
    // and line 0.
    virtual void OnCallstackEntry(const char* file, const char* module, const char* function, int line) = 0;

private:
    void Report(const void* address);

    int m_options;
};
