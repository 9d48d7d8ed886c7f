#pragma once

#include <cstddef>
#include <string_view>

#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

// A name built at compile time, zero-terminated, with static storage once it is a static member.
template <std::size_t N> struct StaticName {
    char text[N + 1] = {};
};

// A string literal usable as a template argument.
template <std::size_t N> struct FixedString {
    char text[N] = {};
    constexpr FixedString(const char (&literal)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = literal[i];
    }
};

// A fixed piece of a name.
template <FixedString S> struct Lit {
    static constexpr std::string_view View() { return std::string_view(S.text, sizeof(S.text) - 1); }
};

// Pieces run together into one name: every piece is a type with a static View().
template <class... Pieces> struct Join {
    static constexpr std::size_t kLength = (Pieces::View().size() + ... + 0);
    static constexpr StaticName<kLength> value = [] {
        StaticName<kLength> out{};
        std::size_t at = 0;
        (
            [&] {
                for (char c : Pieces::View())
                    out.text[at++] = c;
            }(),
            ...);
        return out;
    }();
    static constexpr std::string_view View() { return std::string_view(value.text, kLength); }
};

namespace Detail {

template <class T> constexpr std::string_view PrettyName() { return __PRETTY_FUNCTION__; }

// The class or enumeration name without namespaces or enclosing scopes.
template <class T> constexpr std::string_view UnqualifiedName() {
    std::string_view text = PrettyName<T>();
    std::size_t start = text.find("T = ") + 4;
    std::size_t end = start;
    int depth = 0;
    std::size_t nameStart = start;
    for (; end < text.size(); ++end) {
        char c = text[end];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && (c == ';' || c == ']'))
            break;
        else if (depth == 0 && c == ':' && end + 1 < text.size() && text[end + 1] == ':')
            nameStart = end + 2;
    }
    return text.substr(nameStart, end - nameStart);
}

template <std::size_t N> constexpr StaticName<N> CopyName(std::string_view text) {
    StaticName<N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out.text[i] = text[i];
    return out;
}

} // namespace Detail

// The reflected name of T. Classes and enumerations get their unqualified name; primitives, the
// engine strings and template instances are named by specialisations.
template <class T> struct TypeName {
    static constexpr std::string_view kRaw = Detail::UnqualifiedName<T>();
    static_assert(kRaw.find('<') == std::string_view::npos, "template instances need a composed name");
    static constexpr StaticName<kRaw.size()> value = Detail::CopyName<kRaw.size()>(kRaw);
    static constexpr std::string_view View() { return std::string_view(value.text, kRaw.size()); }
};

template <> struct TypeName<char> : Lit<"char"> {};
template <> struct TypeName<signed char> : Lit<"int8"> {};
template <> struct TypeName<unsigned char> : Lit<"uchar"> {};
template <> struct TypeName<short> : Lit<"short"> {};
template <> struct TypeName<unsigned short> : Lit<"ushort"> {};
template <> struct TypeName<int> : Lit<"int"> {};
template <> struct TypeName<unsigned int> : Lit<"uint"> {};
template <> struct TypeName<float> : Lit<"float"> {};
template <> struct TypeName<double> : Lit<"double"> {};
template <> struct TypeName<bool> : Lit<"bool"> {};
template <> struct TypeName<wchar_t> : Lit<"wchar"> {};
template <> struct TypeName<char16_t> : Lit<"wchar"> {};
template <> struct TypeName<long> : Lit<"int64"> {};
template <> struct TypeName<long long> : Lit<"int64"> {};
template <> struct TypeName<unsigned long> : Lit<"uint64"> {};
template <> struct TypeName<unsigned long long> : Lit<"uint64"> {};

class UtfString;
template <> struct TypeName<UtfString> : Lit<"String"> {};

// The reflected name of T as a zero-terminated literal that lives as long as the program.
template <class T> constexpr const char* GetStaticTypeName() { return TypeName<T>::View().data(); }

template <class T> constexpr TypeHash TypeHashOf() {
    constexpr std::string_view name = TypeName<T>::View();
    constexpr TypeHash hash = MakeTypeHash(name.data(), name.size());
    return hash;
}

} // namespace Vant
