#pragma once

#include <cstdint>

#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

class IOStream;
class ConfigProxyInterface;

// Where a configuration text came from, for the reports about its lines: the source's name (a
// path, or a container and file) goes into the invalid-line warning, and a load appends each
// `set` line's name, value and line number, so that the caller can check them against the
// variables once every source is read.
struct ConfigTextOrigin {
    struct SetLine {
        UtfString name;
        UtfString value;
        std::uint32_t line = 0;
    };

    UtfString source;
    Vector<SetLine> setLines;
};

// A configuration store: values by setting name, read from configuration files and fed by the
// variables' changes, with proxies that are asked before the store's own values.
//
// File format, one command per line (lines end at "\n" or "\r"):
//   set <name> <value>      stores the value under the name
//   bind <key> <command>    binds a console command to a key
// Tokens are separated by blanks and tabs; a token that starts with a double quote runs to the
// next one (or the end of the line) and keeps its blanks; "" is an empty value. Tokens after the
// third are ignored, a command line of fewer than three tokens is skipped, and any other line is
// skipped when it starts with "//" and otherwise reported as invalid.
class Config {
public:
    Config();
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The process-wide store.
    static Config& GetInstance();

    // Reads the stream from its position to its end.
    void Load(IOStream& stream, ConfigTextOrigin* origin = nullptr);
    void LoadText(UtfStringView text, ConfigTextOrigin* origin = nullptr);

    // Passes the change through every proxy in order, then records the (possibly rewritten)
    // value under the (possibly rewritten) name, replacing an earlier value.
    void OnVariableChanged(UtfStringView name, UtfStringView value);

    // The value under the name: proxies first, then the store's own.
    bool TryGetValue(UtfStringView name, UtfString& value) const;
    UtfString GetValue(UtfStringView name, UtfStringView defaultValue) const;
    // The store's own value, without the proxies.
    bool TryGetStoredValue(UtfStringView name, UtfString& value) const;

    // Keeps a copy of the other store's values as this one's reference and takes its values over.
    void SetReference(const Config& other);
    PTree GetReference() const;
    PTree GetValues() const;

    void AddProxy(SharedPtr<ConfigProxyInterface> proxy);
    void ClearProxies();

private:
    mutable Lock m_lock;
    PTree m_values;
    PTree m_reference;
    Vector<SharedPtr<ConfigProxyInterface>> m_proxies;
};

} // namespace Vant
