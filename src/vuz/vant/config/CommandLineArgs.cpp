#include "vuz/vant/config/CommandLineArgs.h"

#include "vuz/vant/base/StringUtils.h"

namespace Vant {

Vector<UtfString> CommandLineArgs::SplitCommandLine(UtfStringView commandLine) {
    Vector<UtfString> tokens;
    StringUtils::Split(tokens, commandLine, " \t", true, "\"");
    return tokens;
}

void CommandLineArgs::Parse(UtfStringView commandLine) { Parse(SplitCommandLine(commandLine)); }

void CommandLineArgs::Parse(const Vector<UtfString>& tokens) {
    for (const UtfString& token : tokens)
        Add(token);
}

void CommandLineArgs::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i])
            Add(argv[i]);
    }
}

void CommandLineArgs::Add(UtfStringView token) {
    // The first "=" counts only past the first character: "=1" is a key of its own.
    std::size_t equals = 0;
    while (equals < token.size() && token.data()[equals] != '=')
        ++equals;
    Entry entry;
    entry.present = true;
    if (equals > 0 && equals < token.size()) {
        entry.key.assign(token.data(), equals);
        entry.value.assign(token.data() + equals + 1, token.size() - equals - 1);
    } else {
        entry.key = token;
    }
    UtfString key = entry.key;
    m_entries.emplace(std::move(key), std::move(entry));
}

const CommandLineArgs::Entry& CommandLineArgs::Find(UtfStringView key) const {
    static const Entry missing;
    const auto it = m_entries.find(UtfString(key));
    return it != m_entries.end() ? it->second : missing;
}

} // namespace Vant
