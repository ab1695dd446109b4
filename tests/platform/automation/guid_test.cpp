#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/automation/guid.h"

using namespace ole;

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  auto g = Guid::parse("{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->data1, 0xB89DEBFEu);
  EXPECT_EQ(g->data2, 0x53AC);
  EXPECT_EQ(g->data3, 0x11D3);
  EXPECT_EQ(g->data4, (std::array<uint8_t, 8>{0x9C, 0x0A, 0x00, 0x40, 0x33, 0xA6, 0x58, 0x46}));
  EXPECT_EQ(g->str(), "{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
  // Lower case and no braces are accepted; the form written is always upper case with braces.
  EXPECT_EQ(Guid::parse("0af6cef4-1b2c-4c42-b5d7-d5a4d126fcf7")->str(),
            "{0AF6CEF4-1B2C-4C42-B5D7-D5A4D126FCF7}");
  EXPECT_EQ(Guid{}.str(), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(Guid{}.isNull());
  EXPECT_FALSE(g->isNull());
  EXPECT_EQ(IID_IDispatch.str(), "{00020400-0000-0000-C000-000000000046}");
}

TEST(Guid, RejectsMalformedText) {
  for (const char* bad :
       {"", "{}", "B89DEBFE-53AC-11D3-9C0A-004033A6584", "{B89DEBFE-53AC-11D3-9C0A-004033A65846",
        "B89DEBFE-53AC-11D3-9C0A-004033A65846}", "(B89DEBFE-53AC-11D3-9C0A-004033A65846)",
        "B89DEBFE53AC-11D3-9C0A-004033A658466", "G89DEBFE-53AC-11D3-9C0A-004033A65846",
        "{B89DEBFE-53AC-11D3-9C0A-004033A6584G}", "B89DEBFE-53AC-11D3-9C0A-004033A65846 "}) {
    EXPECT_FALSE(Guid::parse(bad)) << bad;
  }
}

TEST(Guid, EqualityAndHashing) {
  Guid a = Guid::of("{B89DEBFC-53AC-11D3-9C0A-004033A65846}");
  Guid b = Guid::of("{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Guid::of("b89debfc-53ac-11d3-9c0a-004033a65846"));
  std::unordered_set<Guid, GuidHash> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);
}
