#pragma once
// XML 1.0 has no place for control characters other than tab and line ends, nor for
// surrogates, U+FFFE and U+FFFF: a reader refuses the whole file. Texts the user typed
// can hold them (a soft line break pasted from a word processor is a vertical tab).
#include <string>
#include <string_view>

// `texte` (UTF-8) without the characters XML 1.0 forbids, nor bytes that are not UTF-8.
std::string sans_caracteres_interdits_xml(std::string_view texte);
