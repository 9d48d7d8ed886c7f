#include "vuz/vant/data/KvpParser.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <boost/container/container_fwd.hpp>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SeekableStream.h"

namespace Vant {

// Named, not anonymous: the parser run below, which has external linkage, holds a KvpSource.
namespace KvpParserDetail {

constexpr const char* kKvpParserLocation = "vuz/vant/data/KvpParser";

// Bytes of the stream from its position on. A memory stream is read in place; any other stream
// through a buffer whose chunks grow, so that one-block reads of large files stay cheap.
class KvpSource {
public:
    explicit KvpSource(SeekableStream& stream) : m_stream(stream), m_start(stream.Tell()) {
        if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
            m_data = reinterpret_cast<const char*>(memory->GetData()) + m_start;
            m_size = static_cast<std::size_t>(memory->GetSize() - m_start);
            m_inPlace = true;
        }
    }

    int Peek() { return m_pos < m_size || Fill(1) ? static_cast<unsigned char>(m_data[m_pos]) : -1; }
    int PeekAt(std::size_t ahead) {
        return m_pos + ahead < m_size || Fill(ahead + 1) ? static_cast<unsigned char>(m_data[m_pos + ahead]) : -1;
    }
    // Only over bytes already seen through Peek.
    void Skip(std::size_t count = 1) { m_pos += count; }

    // The buffered bytes from the position on.
    const char* Current() const { return m_data + m_pos; }
    std::size_t Available() const { return m_size - m_pos; }

    std::int64_t GetStart() const { return m_start; }
    std::int64_t GetConsumed() const { return m_base + static_cast<std::int64_t>(m_pos); }

    // Leaves the stream right after the consumed bytes.
    void Finish() { m_stream.Seek(m_start + GetConsumed(), 0); }

private:
    // Makes at least count bytes available from the position, when the stream has them.
    bool Fill(std::size_t count) {
        if (m_inPlace || m_eof)
            return m_pos + count <= m_size;
        std::size_t kept = m_size - m_pos;
        if (m_pos != 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
            m_base += static_cast<std::int64_t>(m_pos);
            m_pos = 0;
        }
        while (kept < count && !m_eof) {
            std::size_t chunk = m_chunk;
            m_chunk = std::min<std::size_t>(m_chunk * 2, kMaxChunk);
            m_buffer.resize(kept + chunk, boost::container::default_init);
            std::int64_t read = m_stream.Read(m_buffer.data() + kept, static_cast<std::int64_t>(chunk));
            if (read <= 0) {
                m_eof = true;
                read = 0;
            }
            kept += static_cast<std::size_t>(read);
        }
        m_data = m_buffer.data();
        m_size = kept;
        return count <= kept;
    }

    static constexpr std::size_t kMaxChunk = 64 * 1024;

    SeekableStream& m_stream;
    std::int64_t m_start;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    // Stream bytes consumed before the buffer's first byte.
    std::int64_t m_base = 0;
    Vector<char> m_buffer;
    std::size_t m_chunk = 4096;
    bool m_inPlace = false;
    bool m_eof = false;
};

// Up to eight bytes that end a word or a value, found 16 bytes at a time.
class KvpStopTable {
public:
    constexpr explicit KvpStopTable(const char* bytes) {
        std::size_t count = 0;
        for (const char* p = bytes; *p != '\0' && count != 8; ++p, ++count) {
            m_stop[static_cast<unsigned char>(*p)] = true;
            for (char& byte : m_splats[count])
                byte = *p;
        }
        // The slots left over repeat the first byte.
        for (std::size_t i = count; i != 8; ++i) {
            for (std::size_t j = 0; j != 16; ++j)
                m_splats[i][j] = m_splats[0][j];
        }
    }

    // Index of the first stop byte, or `available` when there is none.
    std::size_t Find(const char* begin, std::size_t available) const {
        std::size_t n = 0;
#if defined(__SSE2__)
        if (available >= 16) {
            __m128i splats[8];
            for (std::size_t i = 0; i != 8; ++i)
                splats[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(m_splats[i]));
            for (; n + 16 <= available; n += 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + n));
                const __m128i hits = _mm_or_si128(
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, splats[0]), _mm_cmpeq_epi8(block, splats[1])),
                                 _mm_or_si128(_mm_cmpeq_epi8(block, splats[2]), _mm_cmpeq_epi8(block, splats[3]))),
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, splats[4]), _mm_cmpeq_epi8(block, splats[5])),
                                 _mm_or_si128(_mm_cmpeq_epi8(block, splats[6]), _mm_cmpeq_epi8(block, splats[7]))));
                if (const int mask = _mm_movemask_epi8(hits))
                    return n + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            }
        }
#endif
        while (n != available && !m_stop[static_cast<unsigned char>(begin[n])])
            ++n;
        return n;
    }

private:
    bool m_stop[256] = {};
    alignas(16) char m_splats[8][16] = {};
};

inline bool IsBlank(int c) { return c == ' ' || c == '\t'; }
inline bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

} // namespace KvpParserDetail

using KvpParserDetail::IsBlank;
using KvpParserDetail::IsLineEnd;
using KvpParserDetail::kKvpParserLocation;
using KvpParserDetail::KvpSource;
using KvpParserDetail::KvpStopTable;

// One call of KvpParser::Parse.
class KvpParserRun {
public:
    KvpParserRun(KvpParser& parser, KvpSource& source, KvpParser::Builder& builder)
        : m_parser(parser), m_source(source), m_builder(builder),
          m_comments((parser.m_options & KvpParser::kComments) != 0),
          m_wholeStream((parser.m_options & KvpParser::kWholeStream) != 0) {}

    void Run(bool fresh) {
        if (fresh && m_source.GetStart() == 0 && m_source.PeekAt(0) == 0xEF && m_source.PeekAt(1) == 0xBB &&
            m_source.PeekAt(2) == 0xBF)
            m_source.Skip(3);

        bool reachedEnd = false;
        for (;;) {
            int c = m_source.Peek();
            if (c < 0) {
                reachedEnd = true;
                break;
            }
            if (IsBlank(c)) {
                SkipBlanks();
                continue;
            }
            if (IsLineEnd(c)) {
                NewLine();
                continue;
            }
            if (IsCommentStart(c)) {
                SkipToLineEnd();
                continue;
            }
            if (m_atLineStart && c == '#' && TryDirective())
                continue;
            m_atLineStart = false;
            if (!IsActive()) {
                SkipToLineEnd();
                continue;
            }
            if (c == '{') {
                OpenBlock();
                continue;
            }
            if (c == '}') {
                if (CloseBlock())
                    break;
                continue;
            }
            ReadEntry();
        }

        if (!m_openLines.empty()) {
            Error(m_openLines.back(), "Syntax error: missing '}'");
            for (std::size_t i = std::min(m_openLines.size(), KvpParser::kMaxDepth); i != 0; --i)
                m_builder.CloseBlock();
            m_openLines.clear();
        }
        if (reachedEnd && !m_parser.m_conditions.empty()) {
            Error(m_parser.m_conditions.back().line, "Syntax error: missing '#endif'");
            m_parser.m_conditions.clear();
        }
    }

private:
    void Error(std::uint32_t line, const char* text) {
        ++m_parser.m_errorCount;
        if (m_parser.m_errors.size() >= KvpParser::kMaxErrors)
            return;
        m_parser.m_errors.push_back(KvpParser::Error{line, UtfString(text)});
        if (IsLoggingEnabled()) {
            UtfString message(text);
            message += " (";
            message += m_parser.m_sourceName.empty() ? UtfString("<stream>") : m_parser.m_sourceName;
            message += UtfString::Format(", line %u)", line);
            Log(message.c_str(), kKvpParserLocation);
        }
    }

    bool IsActive() const {
        if (m_parser.m_conditions.empty())
            return true;
        const KvpParser::Condition& top = m_parser.m_conditions.back();
        return top.outerActive && (top.seenElse ? !top.value : top.value);
    }

    bool IsCommentStart(int c) { return m_comments && c == '/' && m_source.PeekAt(1) == '/'; }

    // The end of a word: a blank, a line end, the end of input, or a comment.
    bool IsWordEnd(int c) { return c < 0 || IsBlank(c) || IsLineEnd(c) || IsCommentStart(c); }

    void NewLine() {
        if (m_source.Peek() == '\r' && m_source.PeekAt(1) == '\n')
            m_source.Skip(2);
        else
            m_source.Skip();
        ++m_parser.m_line;
        m_atLineStart = true;
    }

    void SkipBlanks() {
        // Indentation comes in runs: scanned in the buffer, refilled only at its end.
        for (;;) {
            const char* begin = m_source.Current();
            const std::size_t available = m_source.Available();
            std::size_t n = 0;
            while (n != available && IsBlank(begin[n]))
                ++n;
            m_source.Skip(n);
            if (n != available || m_source.Peek() < 0)
                return;
        }
    }

    void SkipToLineEnd() {
        for (;;) {
            const char* begin = m_source.Current();
            std::size_t available = m_source.Available();
            std::size_t n = 0;
            while (n != available && begin[n] != '\n' && begin[n] != '\r')
                ++n;
            m_source.Skip(n);
            if (n != available || m_source.Peek() < 0)
                return;
        }
    }

    // Appends bytes up to the first stop byte; stop marks 256 byte values. A '/' stop is a stop
    // only when it starts a comment.
    void ScanInto(UtfString& out, const KvpStopTable& stops) {
        for (;;) {
            const char* begin = m_source.Current();
            std::size_t available = m_source.Available();
            const std::size_t n = stops.Find(begin, available);
            out.append(begin, n);
            m_source.Skip(n);
            int c = m_source.Peek();
            if (c < 0)
                return;
            if (n == available)
                continue;
            if (c == '/' && !IsCommentStart(c)) {
                out.push_back('/');
                m_source.Skip();
                continue;
            }
            return;
        }
    }

    void ReadQuoted(UtfString& out) {
        std::uint32_t startLine = m_parser.m_line;
        m_source.Skip(); // the opening quote
        for (;;) {
            const char* begin = m_source.Current();
            std::size_t available = m_source.Available();
            std::size_t n = 0;
            while (n != available && begin[n] != '"' && begin[n] != '\\' && begin[n] != '\n' && begin[n] != '\r')
                ++n;
            out.append(begin, n);
            m_source.Skip(n);
            int c = m_source.Peek();
            if (c < 0) {
                Error(startLine, "Syntax error: missing closing '\"'");
                return;
            }
            if (c == '"') {
                m_source.Skip();
                return;
            }
            if (c == '\\') {
                int next = m_source.PeekAt(1);
                if (next == '"' || next == '\\') {
                    out.push_back(static_cast<char>(next));
                    m_source.Skip(2);
                } else {
                    out.push_back('\\');
                    m_source.Skip();
                }
                continue;
            }
            // A line break inside quotes belongs to the text.
            if (c == '\r' && m_source.PeekAt(1) == '\n') {
                out.append("\r\n", 2);
                m_source.Skip(2);
            } else if (c == '\r' || c == '\n') {
                out.push_back(static_cast<char>(c));
                m_source.Skip();
            }
            ++m_parser.m_line;
        }
    }

    void ReadEntry() {
        static constexpr KvpStopTable keyStops(" \t\r\n{}/");
        static constexpr KvpStopTable valueStops("\r\n{}/");

        UtfString key;
        UtfString value;
        if (m_source.Peek() == '"')
            ReadQuoted(key);
        else
            ScanInto(key, keyStops);
        SkipBlanks();
        if (m_source.Peek() == '"') {
            ReadQuoted(value);
            SkipBlanks();
            int c = m_source.Peek();
            if (!(c < 0 || IsLineEnd(c) || c == '{' || c == '}' || IsCommentStart(c))) {
                Error(m_parser.m_line, "Syntax error: unexpected text after a quoted value");
                UtfString dropped;
                ScanInto(dropped, valueStops);
            }
        } else {
            ScanInto(value, valueStops);
            const char* text = std::as_const(value).data();
            std::size_t size = value.size();
            while (size != 0 && IsBlank(static_cast<unsigned char>(text[size - 1])))
                --size;
            if (size != value.size())
                value.resize(size);
        }
        m_builder.AddEntry(std::move(key), std::move(value));
        m_pending = true;
    }

    void OpenBlock() {
        m_source.Skip();
        if (!m_pending) {
            Error(m_parser.m_line, "Syntax error: '{' without a key");
            m_builder.AddEntry(UtfString(), UtfString());
        }
        // Past the depth limit the braces still pair up, but the entries stay at the deepest level:
        // every later user of the tree may walk it recursively.
        if (m_openLines.size() < KvpParser::kMaxDepth)
            m_builder.OpenBlock();
        else if (m_openLines.size() == KvpParser::kMaxDepth)
            Error(m_parser.m_line, "Syntax error: blocks nested too deep");
        m_openLines.push_back(m_parser.m_line);
        m_pending = false;
    }

    // True when the closed block ends the read.
    bool CloseBlock() {
        m_source.Skip();
        m_pending = false;
        if (m_openLines.empty()) {
            Error(m_parser.m_line, "Syntax error: unexpected '}'");
            return false;
        }
        if (m_openLines.size() <= KvpParser::kMaxDepth)
            m_builder.CloseBlock();
        m_openLines.pop_back();
        return m_openLines.empty() && !m_wholeStream;
    }

    // Matches a directive word at the position; false leaves everything as it was.
    bool MatchWord(const char* word) {
        std::size_t length = std::strlen(word);
        for (std::size_t i = 0; i != length; ++i) {
            if (m_source.PeekAt(i) != static_cast<unsigned char>(word[i]))
                return false;
        }
        int after = m_source.PeekAt(length);
        if (!(after < 0 || IsBlank(after) || IsLineEnd(after) ||
              (m_comments && after == '/' && m_source.PeekAt(length + 1) == '/')))
            return false;
        m_source.Skip(length);
        return true;
    }

    bool TryDirective() {
        std::uint32_t line = m_parser.m_line;
        Vector<KvpParser::Condition>& conditions = m_parser.m_conditions;
        if (MatchWord("#if")) {
            SkipBlanks();
            UtfString symbol;
            ReadWord(symbol);
            bool negate = !symbol.empty() && symbol[0] == '!';
            UtfStringView name(symbol.data() + (negate ? 1 : 0), symbol.size() - (negate ? 1 : 0));
            bool value = false;
            if (name.empty())
                Error(line, "Syntax error: '#if' without a symbol");
            else
                value = IsSymbolDefined(name) != negate;
            conditions.push_back(KvpParser::Condition{line, IsActive(), value, false});
        } else if (MatchWord("#else")) {
            if (conditions.empty())
                Error(line, "Syntax error: '#else' without '#if'");
            else if (conditions.back().seenElse)
                Error(line, "Syntax error: a second '#else'");
            else
                conditions.back().seenElse = true;
        } else if (MatchWord("#endif")) {
            if (conditions.empty())
                Error(line, "Syntax error: '#endif' without '#if'");
            else
                conditions.pop_back();
        } else {
            return false;
        }
        SkipBlanks();
        int c = m_source.Peek();
        if (!(c < 0 || IsLineEnd(c) || IsCommentStart(c))) {
            Error(line, "Syntax error: unexpected text after a directive");
            SkipToLineEnd();
        }
        m_atLineStart = false;
        return true;
    }

    void ReadWord(UtfString& out) {
        for (int c = m_source.Peek(); !IsWordEnd(c); c = m_source.Peek()) {
            out.push_back(static_cast<char>(c));
            m_source.Skip();
        }
    }

    // Symbols of this platform family: data written for the Windows build selects the same
    // branches here.
    static bool IsSymbolDefined(UtfStringView name) {
        return name == UtfStringView("win") || name == UtfStringView("pc");
    }

    KvpParser& m_parser;
    KvpSource& m_source;
    KvpParser::Builder& m_builder;
    const bool m_comments;
    const bool m_wholeStream;
    Vector<std::uint32_t> m_openLines;
    bool m_pending = false;
    bool m_atLineStart = true;
};

bool KvpParser::Parse(SeekableStream& stream, Builder& builder) {
    m_errors.clear();
    m_errorCount = 0;
    KvpSource source(stream);
    bool fresh = !(m_lastStream == &stream && m_lastEnd == source.GetStart());
    if (fresh) {
        m_line = 1;
        m_conditions.clear();
    }
    KvpParserRun run(*this, source, builder);
    run.Run(fresh);
    source.Finish();
    m_lastStream = &stream;
    m_lastEnd = source.GetStart() + source.GetConsumed();
    return m_errorCount == 0;
}

} // namespace Vant
