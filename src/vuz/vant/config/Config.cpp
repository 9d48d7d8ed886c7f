#include "vuz/vant/config/Config.h"

#include <cstring>
#include <functional>
#include <mutex>

#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigProxyInterface.h"

namespace Vant {
namespace {

using Tokens = Vector<UtfString>;
using CommandTable = Map<UtfString, std::function<void(const Tokens&)>>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits one line at blanks and tabs. A double quote at the start of a token runs to the next
// double quote, or to the end of the line, and the text after the closing quote begins the next
// token. Unlike a plain split, "" yields an empty token, so an empty value survives a save.
void Tokenise(UtfStringView line, Tokens& tokens) {
    const char* it = line.begin();
    const char* end = line.end();
    while (true) {
        while (it != end && IsBlank(*it))
            ++it;
        if (it == end)
            return;
        if (*it == '"') {
            const char* start = ++it;
            while (it != end && *it != '"')
                ++it;
            tokens.emplace_back(start, static_cast<std::size_t>(it - start));
            if (it != end)
                ++it;
            continue;
        }
        const char* start = it;
        while (it != end && !IsBlank(*it))
            ++it;
        tokens.emplace_back(start, static_cast<std::size_t>(it - start));
    }
}

void WarnInvalidLine(UtfStringView line, std::size_t number, const ConfigTextOrigin* origin) {
    if (!IsLoggingEnabled())
        return;
    UtfString message("[WARNING] Invalid config entry: `");
    message.append(line);
    message.append("` on line: ");
    message.append(ToString(static_cast<std::uint64_t>(number)));
    if (origin && !origin->source.empty()) {
        message.append(" of `");
        message.append(origin->source);
        message.append("`");
    }
    Log(message.c_str(), "vuz/vant/config/Config:169");
}

} // namespace

Config::Config() = default;
Config::~Config() = default;

Config& Config::GetInstance() { return *Singleton<Config>::GetInstance(); }

void Config::Load(IOStream& stream, ConfigTextOrigin* origin) {
    UtfString text;
    char chunk[4096];
    while (true) {
        const std::int64_t read = stream.Read(chunk, sizeof(chunk));
        if (read <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(read));
    }
    LoadText(text, origin);
}

void Config::LoadText(UtfStringView text, ConfigTextOrigin* origin) {
    std::size_t lineNumber = 0;
    CommandTable commands;
    commands[UtfString("set")] = [this, origin, &lineNumber](const Tokens& tokens) {
        OnVariableChanged(tokens[1], tokens[2]);
        if (origin)
            origin->setLines.push_back({tokens[1], tokens[2], static_cast<std::uint32_t>(lineNumber)});
    };
    commands[UtfString("bind")] = [](const Tokens& tokens) { RunConfigBindHandler(tokens[1], tokens[2]); };

    const char* it = text.begin();
    const char* end = text.end();
    // A byte order mark would otherwise spoil the first command.
    if (end - it >= 3 && std::memcmp(it, "\xEF\xBB\xBF", 3) == 0)
        it += 3;
    Tokens tokens;
    while (it != end) {
        const char* start = it;
        while (it != end && *it != '\n' && *it != '\r')
            ++it;
        const UtfStringView line(start, static_cast<std::size_t>(it - start));
        if (it != end)
            ++it;
        if (line.empty())
            continue;
        ++lineNumber;
        tokens.clear();
        Tokenise(line, tokens);
        if (tokens.empty())
            continue;
        const auto command = commands.find(tokens[0]);
        if (command != commands.end()) {
            if (tokens.size() >= 3)
                command->second(tokens);
            continue;
        }
        if (line.size() >= 2 && line.data()[0] == '/' && line.data()[1] == '/')
            continue;
        WarnInvalidLine(line, lineNumber, origin);
    }
}

void Config::OnVariableChanged(UtfStringView name, UtfStringView value) {
    UtfString nameCopy(name);
    UtfString valueCopy(value);
    Vector<SharedPtr<ConfigProxyInterface>> proxies;
    {
        std::lock_guard<Lock> guard(m_lock);
        proxies = m_proxies;
    }
    for (const auto& proxy : proxies)
        proxy->OnVariableChanged(name, value, nameCopy, valueCopy);
    // An empty name would address the store itself.
    if (nameCopy.empty())
        return;
    std::lock_guard<Lock> guard(m_lock);
    m_values.SetValue(nameCopy, valueCopy);
}

bool Config::TryGetValue(UtfStringView name, UtfString& value) const {
    Vector<SharedPtr<ConfigProxyInterface>> proxies;
    {
        std::lock_guard<Lock> guard(m_lock);
        proxies = m_proxies;
    }
    for (const auto& proxy : proxies) {
        if (proxy->TryGetValue(name, value))
            return true;
    }
    return TryGetStoredValue(name, value);
}

UtfString Config::GetValue(UtfStringView name, UtfStringView defaultValue) const {
    UtfString value;
    if (!TryGetValue(name, value))
        value = defaultValue;
    return value;
}

bool Config::TryGetStoredValue(UtfStringView name, UtfString& value) const {
    if (name.empty())
        return false;
    std::lock_guard<Lock> guard(m_lock);
    const PTree* child = m_values.FindChild(name);
    if (!child)
        return false;
    value = child->GetValue();
    return true;
}

void Config::SetReference(const Config& other) {
    if (&other == this)
        return;
    const PTree values = other.GetValues();
    std::lock_guard<Lock> guard(m_lock);
    m_reference = values;
    // Values already recorded under other names stay.
    for (const auto& entry : values)
        m_values.GetOrAddChild(entry.first) = entry.second;
}

PTree Config::GetReference() const {
    std::lock_guard<Lock> guard(m_lock);
    return m_reference;
}

PTree Config::GetValues() const {
    std::lock_guard<Lock> guard(m_lock);
    return m_values;
}

void Config::AddProxy(SharedPtr<ConfigProxyInterface> proxy) {
    if (!proxy)
        return;
    std::lock_guard<Lock> guard(m_lock);
    m_proxies.push_back(std::move(proxy));
}

void Config::ClearProxies() {
    std::lock_guard<Lock> guard(m_lock);
    m_proxies.clear();
}

} // namespace Vant
