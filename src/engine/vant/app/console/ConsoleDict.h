#pragma once

#include <mutex>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The words the console overlay completes from: command and variable names.
class ConsoleDict {
public:
    ConsoleDict() = default;
    ConsoleDict(const ConsoleDict&) = delete;
    ConsoleDict& operator=(const ConsoleDict&) = delete;
    virtual ~ConsoleDict();

    virtual void Add(const char* word) = 0;
    virtual void Remove(const char* word) = 0;
    // Appends every word that starts with the prefix to `matches`; `completion` becomes the one
    // match, or the longest prefix the matches share. False, with `completion` untouched, when
    // nothing matches.
    virtual bool Complete(const char* prefix, UtfString& completion, Vector<UtfString>& matches) = 0;
    virtual void GetWords(Vector<UtfString>& words) = 0;
};

// The words in insertion order, each once; lookups are linear.
class SimpleDict : public ConsoleDict {
public:
    SimpleDict();
    ~SimpleDict() override;

    void Add(const char* word) override;
    void Remove(const char* word) override;
    bool Complete(const char* prefix, UtfString& completion, Vector<UtfString>& matches) override;
    void GetWords(Vector<UtfString>& words) override;

private:
    Vector<UtfString> m_words;
};

// The same for several threads: each operation runs under the dictionary's own mutex.
class MtSimpleDict : public SimpleDict {
public:
    MtSimpleDict();
    ~MtSimpleDict() override;

    void Add(const char* word) override;
    void Remove(const char* word) override;
    bool Complete(const char* prefix, UtfString& completion, Vector<UtfString>& matches) override;
    void GetWords(Vector<UtfString>& words) override;

private:
    std::mutex m_mutex;
};

} // namespace Vant
