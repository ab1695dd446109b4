#include <gtest/gtest.h>

#include <string>

#include "platform/unicode/unicode.h"

namespace {
struct Case {
  std::u16string a, b;
  bool equal;
};
}  // namespace

// Member and field names compared as Visual Basic compares them: without regard to case, in
// any script.
TEST(EqualsNoCase, NamesMatchWhateverTheirCaseAndScript) {
  const Case cases[] = {
      {u"", u"", true},
      {u"NomSource", u"nomsource", true},
      {u"NomSource", u"NOMSOURCE", true},
      {u"NomSource", u"NomDest__", false},
      {u"abc", u"abd", false},
      {u"a@", u"A`", false},  // the characters beside the letters do not fold
      {u"ÉTÉ", u"été", true},
      {u"xÉ", u"XÉ", true},
      {u"Éa", u"éb", false},
      {u"\u212A", u"k", true},  // the Kelvin sign is a K in lower case
      {u"straße", u"STRASSE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::utf8(c.a) + " / " + text::utf8(c.b));
    EXPECT_EQ(text::equalsNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(text::equalsNoCase(c.b, c.a), c.equal);
  }
}
