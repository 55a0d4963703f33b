#include "export/texte_xml.h"

namespace {

// Whether XML 1.0 has a place for the character.
bool permis_xml(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the well-formed UTF-8 sequence at `i` and its character, or 0 when the bytes
// there are not one (a stray continuation byte, a cut or overlong sequence, a surrogate).
size_t lire_utf8(std::string_view texte, size_t i, char32_t& c) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char premier = octet(i);
  size_t longueur = 0;
  char32_t mini = 0;
  if (premier < 0x80) {
    c = premier;
    return 1;
  } else if ((premier & 0xE0) == 0xC0) {
    longueur = 2, c = premier & 0x1F, mini = 0x80;
  } else if ((premier & 0xF0) == 0xE0) {
    longueur = 3, c = premier & 0x0F, mini = 0x800;
  } else if ((premier & 0xF8) == 0xF0) {
    longueur = 4, c = premier & 0x07, mini = 0x10000;
  } else {
    return 0;
  }
  if (texte.size() - i < longueur) return 0;
  for (size_t k = 1; k < longueur; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (octet(i + k) & 0x3F);
  }
  if (c < mini || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return longueur;
}

}  // namespace

std::string sans_caracteres_interdits_xml(std::string_view texte) {
  std::string propre;
  propre.reserve(texte.size());
  for (size_t i = 0; i < texte.size();) {
    char32_t c = 0;
    const size_t longueur = lire_utf8(texte, i, c);
    if (longueur == 0) {
      ++i;  // a byte that is no character is dropped alone
      continue;
    }
    if (permis_xml(c)) propre.append(texte.substr(i, longueur));
    i += longueur;
  }
  return propre;
}
