#include "export/texte_xml.h"

std::string sans_caracteres_interdits_xml(std::string_view texte) {
  std::string propre;
  propre.reserve(texte.size());
  for (size_t i = 0; i < texte.size(); ++i) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    // U+FFFE and U+FFFF, in UTF-8.
    if (c == 0xEF && i + 2 < texte.size() && static_cast<unsigned char>(texte[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(texte[i + 2]) & 0xFE) == 0xBE) {
      i += 2;
      continue;
    }
    propre += static_cast<char>(c);
  }
  return propre;
}
