/*
 * Makes a C identifier from a picture's name by replacing, prefixing and suffixing "_": "my-title"
 * gives "my_title", "2nd" gives "_2nd", "int" gives "int_" and an empty name gives "_".
 */
#include "tools/imgpak/c_symbol.h"

#include <algorithm>
#include <array>

namespace imgpak {
namespace {

// C's keywords, C23's included: a format file puts the symbol where a
// declaration's name stands.
constexpr std::array<std::string_view, 53> kKeywords{
    "alignas",
    "alignof",
    "auto",
    "bool",
    "break",
    "case",
    "char",
    "const",
    "constexpr",
    "continue",
    "default",
    "do",
    "double",
    "else",
    "enum",
    "extern",
    "false",
    "float",
    "for",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "nullptr",
    "register",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "struct",
    "switch",
    "thread_local",
    "true",
    "typedef",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "void",
    "volatile",
    "while",
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_Bool",
    "_Complex",
    "_Generic",
    "_Noreturn",
    "_Static_assert",
};

bool isIdentifierByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string cSymbol(std::string_view name) {
    std::string symbol;
    // At most two bytes are added: one "_" before the name and one after it.
    symbol.reserve(name.size() + 2);
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) {
        symbol.push_back('_');
    }
    for (const char c : name) {
        // Only ASCII letters, digits and "_" survive, so each byte of a multi-byte UTF-8 character
        // becomes its own "_".
        symbol.push_back(isIdentifierByte(c) ? c : '_');
    }
    // The keyword test runs on the replaced text and is case-sensitive: "do" becomes "do_", while
    // "Int" stays "Int".
    if (std::find(kKeywords.begin(), kKeywords.end(), std::string_view(symbol)) != kKeywords.end()) {
        symbol.push_back('_');
    }
    return symbol;
}

} // namespace imgpak
