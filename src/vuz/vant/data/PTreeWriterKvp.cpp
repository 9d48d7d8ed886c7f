#include "vuz/vant/data/PTreeWriterKvp.h"

#include <cstring>

#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace Vant {

namespace {

constexpr const char* kPTreeWriterKvpLocation = "vuz/vant/data/PTreeWriterKvp";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasCommentOrBreak(UtfStringView text) {
    const char* begin = text.data();
    for (std::size_t i = 0, size = text.size(); i != size; ++i) {
        char c = begin[i];
        if (c == '\r' || c == '\n' || c == '{' || c == '}')
            return true;
        if (c == '/' && i + 1 != size && begin[i + 1] == '/')
            return true;
    }
    return false;
}

bool KeyNeedsQuotes(UtfStringView key) {
    if (key.empty())
        return true;
    char first = key.data()[0];
    // '#' would start a directive; a byte order mark would be skipped at the start of a file.
    if (first == '"' || first == '#' || (key.size() >= 3 && std::memcmp(key.data(), "\xEF\xBB\xBF", 3) == 0))
        return true;
    for (char c : key) {
        if (IsBlank(c))
            return true;
    }
    return HasCommentOrBreak(key);
}

bool ValueNeedsQuotes(UtfStringView value) {
    char first = value.data()[0];
    char last = value.data()[value.size() - 1];
    return first == '"' || IsBlank(first) || IsBlank(last) || HasCommentOrBreak(value);
}

void AppendQuoted(UtfString& out, UtfStringView text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
}

// Writes the text in pieces so that a large tree never needs its whole text at once.
class Output {
public:
    explicit Output(IOStream* stream, UtfString& text) : m_stream(stream), m_text(text) {}

    UtfString& Text() { return m_text; }
    void FlushIfLarge() {
        if (m_stream && m_text.size() >= kChunk)
            Flush();
    }
    bool Flush() {
        if (m_stream && !m_text.empty()) {
            if (m_stream->Write(m_text.data(), static_cast<std::int64_t>(m_text.size())) !=
                static_cast<std::int64_t>(m_text.size()))
                m_failed = true;
            m_text.clear();
        }
        return !m_failed;
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    IOStream* m_stream;
    UtfString& m_text;
    bool m_failed = false;
};

bool WriteTree(const PTree& tree, Output& output) {
    bool representable = tree.GetValue().empty() && tree.GetAttributes().empty();

    struct Level {
        PTree::const_iterator next;
        PTree::const_iterator end;
    };
    Vector<Level> levels;
    levels.push_back(Level{tree.begin(), tree.end()});
    while (!levels.empty()) {
        Level& level = levels.back();
        std::size_t depth = levels.size() - 1;
        UtfString& out = output.Text();
        if (level.next == level.end) {
            levels.pop_back();
            if (depth != 0) {
                for (std::size_t i = 1; i < depth; ++i)
                    out.push_back('\t');
                out.append("}\n", 2);
            }
            continue;
        }
        const PTree::Entry& entry = *level.next;
        ++level.next;
        for (std::size_t i = 0; i < depth; ++i)
            out.push_back('\t');
        if (KeyNeedsQuotes(entry.first))
            AppendQuoted(out, entry.first);
        else
            out.append(entry.first);
        const UtfString& value = entry.second.GetValue();
        if (!value.empty()) {
            out.push_back(' ');
            if (ValueNeedsQuotes(value))
                AppendQuoted(out, value);
            else
                out.append(value);
        }
        out.push_back('\n');
        if (!entry.second.GetAttributes().empty())
            representable = false;
        if (entry.second.HasChildren()) {
            for (std::size_t i = 0; i < depth; ++i)
                out.push_back('\t');
            out.append("{\n", 2);
            levels.push_back(Level{entry.second.begin(), entry.second.end()});
        }
        output.FlushIfLarge();
    }
    if (!representable && IsLoggingEnabled())
        Log("Key/value text has no form for attributes or a root value; they were not written", kPTreeWriterKvpLocation);
    return representable;
}

} // namespace

bool PTreeWriterKvp::Write(const PTree& tree, IOStream& stream) {
    UtfString text;
    Output output(&stream, text);
    bool representable = WriteTree(tree, output);
    bool written = output.Flush();
    if (!written && IsLoggingEnabled())
        Log("Key/value text could not be written to its stream", kPTreeWriterKvpLocation);
    return representable && written;
}

bool PTreeWriterKvp::Write(const PTree& tree, UtfString& text) {
    Output output(nullptr, text);
    return WriteTree(tree, output);
}

} // namespace Vant
