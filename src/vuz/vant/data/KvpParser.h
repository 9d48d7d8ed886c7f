#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class SeekableStream;

// The key/value text syntax, independent of the tree it fills.
//
//   key value words          an entry; the value is the rest of the line, trailing blanks trimmed
//   "a key" "a value"        quoted: kept verbatim, line breaks included; \" and \\ are the escapes
//   key value { ... }        a block: '{' on the key line or on a later line opens the last entry
//   #if NAME / #if !NAME     conditional lines, closed by #endif, with an optional #else; each
//   #else / #endif           directive stands first on its line
//   // comment               with the comment option, outside quotes, to the end of the line
//
// Lines end at "\n", "\r\n" or "\r". A UTF-8 byte order mark at the start of a stream is skipped.
// Every error is reported with its line and the parse goes on, so a reader always reaches the end
// of its input or of its block.
class KvpParser {
public:
    // Options: "//" line comments; reading on past the end of the first top-level block.
    static constexpr std::uint32_t kComments = 1;
    static constexpr std::uint32_t kWholeStream = 0x100;

    // What the parser builds: entries at the current level, and blocks that open the entry added
    // last at that level.
    class Builder {
    public:
        virtual void AddEntry(UtfString&& key, UtfString&& value) = 0;
        virtual void OpenBlock() = 0;
        virtual void CloseBlock() = 0;

    protected:
        ~Builder() = default;
    };

    struct Error {
        std::uint32_t line = 0;
        UtfString text;
    };

    explicit KvpParser(std::uint32_t options = 0) : m_options(options) {}

    std::uint32_t GetOptions() const { return m_options; }
    void SetOptions(std::uint32_t options) { m_options = options; }
    // The name used in messages (a file path); "<stream>" when none was given.
    void SetSourceName(UtfStringView name) { m_sourceName = UtfString(name); }

    // Parses from the stream's position. In one-block mode it stops right after the brace that
    // closes the first top-level block and leaves the stream there; otherwise it reads to the end.
    // A call that resumes the same stream where the previous one stopped carries on its line count
    // and open conditions. Returns false when the text had errors; what could be read is built all
    // the same.
    bool Parse(SeekableStream& stream, Builder& builder);

    // Blocks nest at most this deep; the entries of deeper blocks join the deepest one.
    static constexpr std::size_t kMaxDepth = 1000;

    // Errors of the last Parse, the first kMaxErrors of them.
    static constexpr std::size_t kMaxErrors = 32;
    const Vector<Error>& GetErrors() const { return m_errors; }

private:
    struct Condition {
        std::uint32_t line;
        bool outerActive;
        bool value;
        bool seenElse;
    };

    friend class KvpParserRun;

    std::uint32_t m_options;
    UtfString m_sourceName;
    Vector<Error> m_errors;
    std::size_t m_errorCount = 0;
    // Where the previous call stopped, so that the next one on the same stream can carry on.
    const SeekableStream* m_lastStream = nullptr;
    std::int64_t m_lastEnd = -1;
    std::uint32_t m_line = 1;
    Vector<Condition> m_conditions;
};

} // namespace Vant
