#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Cmd;
class CmdHolder;

// Runs for a call of the command; token 0 is the command word.
using CmdHandler = std::function<void(const Cmd* cmd, const Vector<UtfString>& tokens)>;

// One console command: its word, the names of its declared arguments and whether it runs only for
// a call with exactly one token per declared argument.
class Cmd {
public:
    Cmd(UtfStringView name, bool strict);

    // Creates the command, registers it and the handler with the process console, and keeps both
    // in the holder (a registration the holder had is released first).
    static void Register(CmdHolder& holder, UtfStringView name, CmdHandler handler, bool strict);

    // Appends an argument name; returns the stored name.
    const UtfString& AddArgument(UtfStringView name);

    const UtfString& GetName() const { return m_name; }
    const Vector<UtfString>& GetArguments() const { return m_arguments; }
    bool IsStrict() const { return m_strict; }

private:
    UtfString m_name;
    Vector<UtfString> m_arguments;
    bool m_strict;
};

// The member through which a system keeps one registration. Releasing it withdraws the handler;
// the command stays registered.
class CmdHolder {
public:
    CmdHolder() = default;
    ~CmdHolder();
    CmdHolder(const CmdHolder&) = delete;
    CmdHolder& operator=(const CmdHolder&) = delete;

    void Release();

    const SharedPtr<Cmd>& GetCmd() const { return m_cmd; }
    std::uint64_t GetHandlerId() const { return m_handlerId; }

private:
    friend class Cmd;
    friend class Console;

    SharedPtr<Cmd> m_cmd;
    std::uint64_t m_handlerId = 0;
    class Console* m_console = nullptr;
};

} // namespace Vant
