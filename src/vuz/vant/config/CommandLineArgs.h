#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The program's arguments as keys with values: "key=value" sets the key (split at the first "="
// when it is not the first character), any other token is a key with an empty value. The first
// occurrence of a key wins.
class CommandLineArgs {
public:
    struct Entry {
        bool present = false;
        UtfString key;
        UtfString value;
    };
    using EntryMap = Map<UtfString, Entry>;

    CommandLineArgs() = default;

    // Splits a command line at blanks and tabs; a double quote at the start of a token keeps
    // everything up to the next one, blanks included.
    static Vector<UtfString> SplitCommandLine(UtfStringView commandLine);
    void Parse(UtfStringView commandLine);
    void Parse(const Vector<UtfString>& tokens);
    // argv without the program name (argv[0]).
    void Parse(int argc, const char* const* argv);

    // The entry of the key; an absent key gives an entry with present false and empty texts.
    const Entry& Find(UtfStringView key) const;
    bool Has(UtfStringView key) const { return Find(key).present; }
    const EntryMap& GetEntries() const { return m_entries; }

private:
    void Add(UtfStringView token);

    EntryMap m_entries;
};

} // namespace Vant
