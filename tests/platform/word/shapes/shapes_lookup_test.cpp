// Shapes(i), Count and a shape's own reads go through look-ups the drawing keeps between calls
// (so that walking Item(1..Count) is not quadratic); these follow every change of the shapes.
#include <vector>

#include "platform/word/format/document_file.h"
#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "shapes_fixture.h"

using namespace shapes_test;
using ole::Late;

namespace {

std::vector<std::u16string> namesOf(Late collection) {
  std::vector<std::u16string> out;
  int32_t n = collection["Count"].toLong();
  for (int32_t i = 1; i <= n; ++i) out.push_back(collection.call("Item", {i})["Name"].toString());
  return out;
}

TEST_F(ShapesFixture, ItemAndCountFollowAddsAndDeletesThroughTheSameCollection) {
  Late s = shapes();  // held across every change, as a macro holds it
  for (int i = 0; i < 5; ++i) addRectangle();
  EXPECT_EQ(namesOf(s), (std::vector<std::u16string>{u"Rectangle 2", u"Rectangle 3", u"Rectangle 4",
                                                     u"Rectangle 5", u"Rectangle 6"}));
  Late last = s.call("Item", {5});
  s.call("Item", {2}).call("Delete");
  s.call("Item", {3}).call("Delete");  // "Rectangle 5" now
  EXPECT_EQ(namesOf(s),
            (std::vector<std::u16string>{u"Rectangle 2", u"Rectangle 4", u"Rectangle 6"}));
  // An object taken before the deletes still reaches its own shape, which moved in the list.
  last.put("Width", 77.0f);
  EXPECT_EQ(s.call("Item", {3})["Width"].toSingle(), 77.0f);
  EXPECT_EQ(s.call("Item", {u"rectangle 6"})["Width"].toSingle(), 77.0f);
  expectWordError(
      5941, [&] { s.call("Item", {4}); }, "past the end after deletes");
  addTextbox();
  EXPECT_EQ(s["Count"].toLong(), 4);
  EXPECT_EQ(s.call("Item", {4})["Name"].toString(), u"Text Box 7");
  // A shape added to a header is in the headers' collection only.
  Late h = header()["Shapes"];
  h.call("AddShape", {int32_t{9}, 0.0f, 0.0f, 10.0f, 10.0f});
  EXPECT_EQ(s["Count"].toLong(), 4);
  EXPECT_EQ(namesOf(h), std::vector<std::u16string>{u"Oval 8"});
  s.call("Item", {1}).call("Delete");
  EXPECT_EQ(namesOf(h), std::vector<std::u16string>{u"Oval 8"});
  EXPECT_EQ(s.call("Item", {1})["Name"].toString(), u"Rectangle 4");
}

TEST_F(ShapesFixture, ADocumentReadFromItsFileFindsItsShapes) {
  for (int i = 0; i < 3; ++i) addRectangle(10.0f * static_cast<float>(i));
  header()["Shapes"].call("AddShape", {int32_t{9}, 0.0f, 0.0f, 10.0f, 10.0f});
  auto back = eword::format::deserialize(eword::format::serialize(model()));
  const auto& d = eword::model::shapes::drawingOf(*back);
  const auto& body = d.shapesIn(*back, false);
  ASSERT_EQ(body.size(), 3u);
  ASSERT_EQ(d.shapesIn(*back, true).size(), 1u);
  for (size_t i = 0; i < body.size(); ++i) {
    ASSERT_NE(d.find(body[i]), nullptr);
    EXPECT_EQ(d.find(body[i])->left, 10.0f * static_cast<float>(i));
  }
  EXPECT_EQ(d.find(9999), nullptr);
}

}  // namespace
