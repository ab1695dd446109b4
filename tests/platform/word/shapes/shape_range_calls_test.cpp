#include "platform/word/objects/shapes/shape.h"
#include "platform/word/objects/shapes/shape_range.h"
#include "platform/word/sim/sim.h"
#include "shapes_fixture.h"

using ole::Late;
using ole::Variant;
using shapes_test::ShapesFixture;

namespace {

// A member of a ShapeRange that Word answers through its shapes, called once by a macro.
struct OnTheShapes {
  const char* member;
  uint16_t flags;
  std::vector<ole::Arg> args;
};

int32_t idOf(const Late& shape) {
  return ole::objectIn<eword::shapes::Shape>(shape.variant())->target().id;
}

}  // namespace

// A fault sweep counts Word's calls: a call on a range of two shapes is one call, as in Word.
TEST_F(ShapesFixture, AShapeRangeCallPassesWordsCallGateOnceWhateverItsShapes) {
  const std::vector<OnTheShapes> cases = {
      {"Height", ole::DISPATCH_PROPERTYGET, {}},
      {"Height", ole::DISPATCH_PROPERTYPUT, {40.0f}},
      {"Name", ole::DISPATCH_PROPERTYGET, {}},
      {"Fill", ole::DISPATCH_PROPERTYGET, {}},
      {"IncrementLeft", ole::DISPATCH_METHOD, {5.0f}},
      {"Flip", ole::DISPATCH_METHOD, {1}},    // msoFlipHorizontal
      {"ZOrder", ole::DISPATCH_METHOD, {5}},  // msoSendBackward
  };
  Variant range =
      eword::shapes::ShapeRange::make(word, doc, {idOf(addRectangle()), idOf(addRectangle(60))});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + (c.flags == ole::DISPATCH_PROPERTYPUT ? " (put)" : ""));
    eword::sim::resetCallCount(*word);
    ole::invoke(range, c.member, c.flags, c.args);
    EXPECT_EQ(eword::sim::callCount(*word), 1);
  }
  EXPECT_EQ(shapes().call("Item", {2})["Height"].toSingle(), 40.0f) << "the put reached each shape";
}
