#include <gtest/gtest.h>

#include "platform/word/constants/word_constants.h"

using eword::wordConstant;
namespace wd = eword::wd;

// Every name of the table is found by its own spelling, with the value its C++ constant has.
TEST(WordConstants, EveryNameOfTheTableIsFound) {
  struct Named {
    const char* name;
    int32_t value;
  };
  const Named all[] = {
#define WD_CONSTANT(name, value) {#name, wd::name},
#include "platform/word/constants/word_constants.inc"
#undef WD_CONSTANT
  };
  EXPECT_GT(std::size(all), 800u);
  for (const auto& n : all) EXPECT_EQ(wordConstant(n.name), n.value) << n.name;
}

TEST(WordConstants, NamesMatchInAnyCaseAndOnlyWhole) {
  struct Case {
    const char* name;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"wdBorderBottom", -3},
      {"WDBORDERBOTTOM", -3},
      {"wdborderbottom", -3},
      {"msoTriStateToggle", -3},
      {"wdToggle", 9999998},
      {"wdUndefined", 9999999},
      {"wdBackward", -1073741823},
      {"wdColorAutomatic", -16777216},
      {"wdCreatorCode", 1297307460},
      {"msoTrue", -1},
      {"msoFalse", 0},
      {"wdCell", 12},
      {"wdExtend", 1},
      {"wdLineWidth150pt", 12},
      {"wdBorder", std::nullopt},         // a prefix of names
      {"wdBorderBottomX", std::nullopt},  // one letter more
      {"wdBorderBottom ", std::nullopt},  // a blank more
      {"", std::nullopt},
      {"vbCr", std::nullopt},         // the language's own, not Word's
      {"wdWrapFront", std::nullopt},  // its value is not settled: left out
      {"ActiveDocument", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(wordConstant(c.name), c.value) << c.name;
}
