#include "platform/word/objects/shapes/shape_range.h"

#include <algorithm>

#include "platform/word/objects/shapes/shape.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

// A member name as a template argument, so that one handler serves each forwarded member.
template <size_t N>
struct Name {
  char text[N];
  constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
};

const std::vector<Variant>& nonEmpty(const std::vector<Variant>& v) {
  if (v.empty()) raiseNotAvailable(u"no drawing object is selected");
  return v;
}

// The same member of one shape of the range, run inside the range's own call (Word's call gate
// passed once for the range, whatever the number of its shapes).
Variant onShape(const Variant& shape, const char* member, MemberKind kind, Args& a) {
  return ole::callMember(*ole::objectIn<Shape>(shape), member, kind, a);
}

// A read: the first shape's value.
template <Name N>
Variant get(ShapeRange& r, Args& a) {
  auto shapes = r.shapes();
  return onShape(nonEmpty(shapes).front(), N.text, MemberKind::Get, a);
}

// A put or a method: on every shape of the range.
template <Name N>
Variant put(ShapeRange& r, Args& a) {
  auto shapes = r.shapes();
  for (const auto& s : nonEmpty(shapes)) onShape(s, N.text, MemberKind::Put, a);
  return Variant();
}

template <Name N>
Variant call(ShapeRange& r, Args& a) {
  auto shapes = r.shapes();
  Variant last;
  for (const auto& s : nonEmpty(shapes)) last = onShape(s, N.text, MemberKind::Method, a);
  return last;
}

}  // namespace

Variant ShapeRange::make(std::shared_ptr<WordInstance> word, std::shared_ptr<OpenDocument> doc,
                         std::vector<model::ShapeId> ids) {
  return Variant(ole::make<ShapeRange>(std::move(word), std::move(doc), std::move(ids))->ref());
}

std::vector<Variant> ShapeRange::shapes() const {
  doc_->requireOpen();
  std::vector<Variant> out;
  for (auto id : ids_) {
    ShapeRef ref{doc_, false, id};
    (void)ref.shape();  // 5825 when it has gone
    out.push_back(Shape::make(ref));
  }
  return out;
}

const ole::MemberTable<ShapeRange>& ShapeRange::members() {
  static const ole::MemberTable<ShapeRange> table{
      {"Item",
       0,
       MemberKind::Method,
       [](ShapeRange& r, Args& a) {
         auto shapes = r.shapes();
         int32_t i = a[0].toLong();
         if (i < 1 || i > static_cast<int32_t>(shapes.size()))
           raiseWordError(WordError::MemberNotFound);
         return shapes[static_cast<size_t>(i) - 1];
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](ShapeRange& r, Args&) { return Variant(static_cast<int32_t>(r.shapes().size())); }},
      {"Name", 2, MemberKind::Get, &get<"Name">},
      {"Name", 2, MemberKind::Put, &put<"Name">},
      {"Type", 3, MemberKind::Get, &get<"Type">},
      {"AutoShapeType", 4, MemberKind::Get, &get<"AutoShapeType">},
      {"AutoShapeType", 4, MemberKind::Put, &put<"AutoShapeType">},
      {"Height", 5, MemberKind::Get, &get<"Height">},
      {"Height", 5, MemberKind::Put, &put<"Height">},
      {"Width", 6, MemberKind::Get, &get<"Width">},
      {"Width", 6, MemberKind::Put, &put<"Width">},
      {"Left", 7, MemberKind::Get, &get<"Left">},
      {"Left", 7, MemberKind::Put, &put<"Left">},
      {"Top", 8, MemberKind::Get, &get<"Top">},
      {"Top", 8, MemberKind::Put, &put<"Top">},
      {"RelativeHorizontalPosition", 9, MemberKind::Get, &get<"RelativeHorizontalPosition">},
      {"RelativeHorizontalPosition", 9, MemberKind::Put, &put<"RelativeHorizontalPosition">},
      {"RelativeVerticalPosition", 10, MemberKind::Get, &get<"RelativeVerticalPosition">},
      {"RelativeVerticalPosition", 10, MemberKind::Put, &put<"RelativeVerticalPosition">},
      {"Rotation", 11, MemberKind::Get, &get<"Rotation">},
      {"Rotation", 11, MemberKind::Put, &put<"Rotation">},
      {"TextFrame", 12, MemberKind::Get, &get<"TextFrame">},
      {"WrapFormat", 13, MemberKind::Get, &get<"WrapFormat">},
      {"Fill", 14, MemberKind::Get, &get<"Fill">},
      {"Line", 15, MemberKind::Get, &get<"Line">},
      {"PictureFormat", 16, MemberKind::Get, &get<"PictureFormat">},
      {"TextEffect", 17, MemberKind::Get, &get<"TextEffect">},
      {"Anchor", 18, MemberKind::Get, &get<"Anchor">},
      {"Delete", 19, MemberKind::Method, &call<"Delete">},
      {"ConvertToInlineShape", 20, MemberKind::Method, &call<"ConvertToInlineShape">},
      {"Select", 21, MemberKind::Method, &call<"Select">, {"Replace"}},
      {"IncrementRotation", 22, MemberKind::Method, &call<"IncrementRotation">, {"Increment"}, 1},
      {"IncrementLeft", 23, MemberKind::Method, &call<"IncrementLeft">, {"Increment"}, 1},
      {"IncrementTop", 24, MemberKind::Method, &call<"IncrementTop">, {"Increment"}, 1},
      {"ScaleHeight",
       25,
       MemberKind::Method,
       &call<"ScaleHeight">,
       {"Factor", "RelativeToOriginalSize", "Scale"},
       1},
      {"ScaleWidth",
       26,
       MemberKind::Method,
       &call<"ScaleWidth">,
       {"Factor", "RelativeToOriginalSize", "Scale"},
       1},
      {"ZOrder", 27, MemberKind::Method, &call<"ZOrder">, {"ZOrderCmd"}, 1},
      {"ZOrderPosition", 28, MemberKind::Get, &get<"ZOrderPosition">},
      {"LockAspectRatio", 29, MemberKind::Get, &get<"LockAspectRatio">},
      {"LockAspectRatio", 29, MemberKind::Put, &put<"LockAspectRatio">},
      {"Flip", 30, MemberKind::Method, &call<"Flip">, {"FlipCmd"}, 1},
      {"HorizontalFlip", 31, MemberKind::Get, &get<"HorizontalFlip">},
      {"VerticalFlip", 32, MemberKind::Get, &get<"VerticalFlip">},
      {"LockAnchor", 33, MemberKind::Get, &get<"LockAnchor">},
      {"LockAnchor", 33, MemberKind::Put, &put<"LockAnchor">},
      {"LayoutInCell", 34, MemberKind::Get, &get<"LayoutInCell">},
      {"LayoutInCell", 34, MemberKind::Put, &put<"LayoutInCell">},
  };
  return table;
}

}  // namespace eword::shapes
