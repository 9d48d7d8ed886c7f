#include "engine/vant/app/console/ConsoleDict.h"

#include <cstring>

#include "engine/vant/app/console/ConsoleOutput.h"
#include "vuz/vant/base/Utf8.h"

namespace Vant {

ConsoleOutput::~ConsoleOutput() = default;
ConsoleDict::~ConsoleDict() = default;

SimpleDict::SimpleDict() { m_words.reserve(512); }
SimpleDict::~SimpleDict() = default;

void SimpleDict::Add(const char* word) {
    const UtfStringView view(word);
    for (const UtfString& existing : m_words) {
        if (UtfStringView(existing) == view)
            return;
    }
    m_words.push_back(UtfString(view));
}

void SimpleDict::Remove(const char* word) {
    const UtfStringView view(word);
    Vector<UtfString> kept;
    kept.reserve(m_words.capacity());
    for (UtfString& existing : m_words) {
        if (UtfStringView(existing) != view)
            kept.push_back(std::move(existing));
    }
    m_words.swap(kept);
}

bool SimpleDict::Complete(const char* prefix, UtfString& completion, Vector<UtfString>& matches) {
    const std::size_t prefixSize = std::strlen(prefix);
    const std::size_t first = matches.size();
    for (const UtfString& word : m_words) {
        // Byte prefixes of valid UTF-8 are code-point prefixes.
        if (word.size() >= prefixSize && std::memcmp(word.data(), prefix, prefixSize) == 0)
            matches.push_back(word);
    }
    const std::size_t found = matches.size() - first;
    if (found == 0)
        return false;
    if (found == 1) {
        completion = matches[first];
        return true;
    }
    // Longest common prefix, grown one code point at a time.
    const UtfString& lead = matches[first];
    const char* leadEnd = lead.data() + lead.size();
    std::size_t common = 0;
    while (common < lead.size()) {
        const char* next = Utf8::NextChar(lead.data() + common, leadEnd);
        const std::size_t step = static_cast<std::size_t>(next - (lead.data() + common));
        bool shared = true;
        for (std::size_t i = first + 1; i < matches.size() && shared; ++i) {
            const UtfString& other = matches[i];
            shared =
                other.size() >= common + step && std::memcmp(other.data() + common, lead.data() + common, step) == 0;
        }
        if (!shared)
            break;
        common += step;
    }
    if (common > 0)
        completion = UtfString(UtfStringView(lead.data(), common));
    return true;
}

void SimpleDict::GetWords(Vector<UtfString>& words) { words = m_words; }

MtSimpleDict::MtSimpleDict() = default;
MtSimpleDict::~MtSimpleDict() = default;

void MtSimpleDict::Add(const char* word) {
    std::lock_guard<std::mutex> guard(m_mutex);
    SimpleDict::Add(word);
}

void MtSimpleDict::Remove(const char* word) {
    std::lock_guard<std::mutex> guard(m_mutex);
    SimpleDict::Remove(word);
}

bool MtSimpleDict::Complete(const char* prefix, UtfString& completion, Vector<UtfString>& matches) {
    std::lock_guard<std::mutex> guard(m_mutex);
    return SimpleDict::Complete(prefix, completion, matches);
}

void MtSimpleDict::GetWords(Vector<UtfString>& words) {
    std::lock_guard<std::mutex> guard(m_mutex);
    SimpleDict::GetWords(words);
}

} // namespace Vant
