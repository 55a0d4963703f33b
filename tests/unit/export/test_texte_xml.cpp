// The filter that keeps texts written into XML files readable.
#include <gtest/gtest.h>

#include <string>

#include "export/texte_xml.h"

namespace {

// Each case pairs an input with the text sans_caracteres_interdits_xml must return: controls other
// than tab, LF and CR, U+FFFE, U+FFFF, surrogates, stray or cut bytes, overlong forms and code
// points past U+10FFFF are dropped, while DEL, C1 controls, U+FFFD, U+E000 and characters beyond
// the BMP are kept.
TEST(TexteXml, LeavesOutWhatXmlForbidsAndKeepsTheRest) {
  const struct {
    const char* nom;
    std::string texte, propre;
  } cas[] = {
      {"controls", "a\x01\x0b\x1fz", "az"},
      {"NUL", std::string("a\0z", 3), "az"},
      {"tab and line ends", "a\tz\nz\rz", "a\tz\nz\rz"},
      {"U+FFFE", "a\xef\xbf\xbez", "az"},
      {"U+FFFF", "a\xef\xbf\xbfz", "az"},
      {"U+FFFD and U+E000", "\xef\xbf\xbd\xee\x80\x80", "\xef\xbf\xbd\xee\x80\x80"},
      {"accents, DEL and C1", "\xc3\xa9\x7f\xc2\x85", "\xc3\xa9\x7f\xc2\x85"},
      {"beyond the BMP", "\xf0\x9f\x8c\xa1", "\xf0\x9f\x8c\xa1"},
      {"surrogate", "a\xed\xa0\x80z", "az"},
      {"stray and cut bytes", "a\x80z\xc3", "az"},
      {"overlong", "a\xc0\x8az\xe0\x80\x8a", "az"},
      {"past U+10FFFF", "\xf4\x90\x80\x80z", "z"},
  };
  // The case name is streamed into the failure message, so a failing row can be told from the
  // others.
  for (const auto& c : cas) EXPECT_EQ(sans_caracteres_interdits_xml(c.texte), c.propre) << c.nom;
}

}  // namespace
