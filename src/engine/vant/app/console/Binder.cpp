#include "engine/vant/app/console/Binder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/vant/app/console/Console.h"

namespace Vant {
namespace {

// Byte order, the order of the name table.
bool BinderBytesLess(UtfStringView a, UtfStringView b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int order = common ? std::memcmp(a.data(), b.data(), common) : 0;
    return order < 0 || (order == 0 && a.size() < b.size());
}

bool BinderNameLess(const std::pair<UtfString, std::int32_t>& entry, UtfStringView name) {
    return BinderBytesLess(entry.first, name);
}

} // namespace

Binder::Binder(Console& console, TextInputOwnership* ownership)
    : m_console(console), m_ownership(ownership ? ownership : TextInputOwnership::GetInstance()) {
    m_ownership->AddListener(this);
    InitKeyNames();
}

Binder::~Binder() { m_ownership->RemoveListener(this); }

void Binder::InitKeyNames() {
    auto add = [this](const char* name, std::int32_t code) { m_keyNames.emplace_back(UtfString(name), code); };
    char name[4] = {};
    for (char digit = '0'; digit <= '9'; ++digit) {
        name[0] = digit;
        add(name, digit);
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        name[0] = letter;
        add(name, letter - 'a' + 'A');
    }
    for (int f = 1; f <= 24; ++f) {
        char function[8];
        std::snprintf(function, sizeof(function), "f%d", f);
        add(function, 111 + f);
    }
    static const std::pair<const char*, std::int32_t> kBinderNamedKeys[] = {
        {"backspace", 8},   {"tab", 9},          {"return", 13},      {"escape", 27},      {"space", 32},
        {"page_up", 33},    {"page_down", 34},   {"end", 35},         {"home", 36},        {"left", 37},
        {"up", 38},         {"right", 39},       {"down", 40},        {"select", 41},      {"insert", 45},
        {"delete", 46},     {"*", 106},          {"+", 107},          {"-", 109},          {".", 110},
        {"/", 111},         {"lshift", 160},     {"rshift", 161},     {"lcontrol", 162},   {"rcontrol", 163},
        {"lmenu", 164},     {"rmenu", 165},      {"lalt", 164},       {"ralt", 165},       {"dpad_up", 256},
        {"dpad_down", 257}, {"dpad_right", 258}, {"dpad_left", 259},  {"pad_a", 260},      {"pad_b", 261},
        {"pad_c", 262},     {"pad_x", 263},      {"pad_y", 264},      {"pad_z", 265},      {"pad_start", 266},
        {"pad_back", 267},  {"pad_mode", 268},   {"pad_rthumb", 269}, {"pad_lthumb", 274}, {"rs", 279},
        {"ls", 280},        {"rt", 281},         {"lt", 282},         {"mr", 512},         {"ml", 513},
        {"m3", 514},        {"m4", 515},         {"m5", 516},
    };
    for (const auto& entry : kBinderNamedKeys)
        add(entry.first, entry.second);
    std::sort(m_keyNames.begin(), m_keyNames.end(),
              [](const auto& a, const auto& b) { return BinderBytesLess(a.first, b.first); });
}

bool Binder::FindKeyCode(UtfStringView name, std::int32_t& code) const {
    auto it = std::lower_bound(m_keyNames.begin(), m_keyNames.end(), name, &BinderNameLess);
    if (it == m_keyNames.end() || UtfStringView(it->first) != name)
        return false;
    code = it->second;
    return true;
}

UtfString Binder::GetKeyName(std::int32_t code) const {
    for (const auto& entry : m_keyNames) {
        if (entry.second == code)
            return entry.first;
    }
    return UtfString("KEY_UNKNOWN");
}

void Binder::SetBinding(std::int32_t code, UtfStringView line) {
    std::lock_guard<std::mutex> guard(m_bindingsMutex);
    auto it = std::lower_bound(m_bindings.begin(), m_bindings.end(), code,
                               [](const auto& entry, std::int32_t key) { return entry.first < key; });
    if (it != m_bindings.end() && it->first == code)
        it->second = UtfString(line);
    else
        m_bindings.emplace(it, code, UtfString(line));
}

bool Binder::Bind(UtfStringView keyName, UtfStringView line) {
    std::int32_t code = 0;
    if (FindKeyCode(keyName, code))
        SetBinding(code, line);
    return true;
}

void Binder::OnBindCommand(const Vector<UtfString>& tokens) {
    if (tokens.size() <= 1)
        return;
    UtfString line;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (i > 2)
            line += ' ';
        line += tokens[i];
    }
    Bind(tokens[1], line);
}

void Binder::WriteBindings(Vector<UtfString>& lines) const {
    std::lock_guard<std::mutex> guard(m_bindingsMutex);
    for (const auto& binding : m_bindings)
        lines.push_back("bind " + GetKeyName(binding.first) + " \"" + binding.second + "\"");
}

void Binder::OnKeyUp(const ControllerId&, KeyCode code) {
    if (!m_enabled || m_textInputOwned)
        return;
    UtfString line;
    {
        std::lock_guard<std::mutex> guard(m_bindingsMutex);
        auto it = std::lower_bound(m_bindings.begin(), m_bindings.end(), code,
                                   [](const auto& entry, std::int32_t key) { return entry.first < key; });
        if (it == m_bindings.end() || it->first != code)
            return;
        line = it->second;
    }
    // Run unlocked: the line may bind keys itself.
    m_console.Execute(line);
}

void Binder::OnTextInputAcquired(GuiItem*) { m_textInputOwned = true; }
void Binder::OnTextInputReleased() { m_textInputOwned = false; }

} // namespace Vant
