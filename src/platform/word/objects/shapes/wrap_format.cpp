#include "platform/word/objects/shapes/wrap_format.h"

#include "platform/word/constants/word_constants.h"

namespace eword::shapes {

const ole::MemberTable<WrapFormat>& WrapFormat::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<WrapFormat> table{
      {"Type", 1, MemberKind::Get,
       [](WrapFormat& self, Args&) { return Variant(self.target().shape().wrapType); }},
      {"Type", 1, MemberKind::Put,
       [](WrapFormat& self, Args& a) {
         int32_t t = a.value().toLong();
         // Word 2003's wrapping types: square, tight, through, none (in front), top and
         // bottom, behind, inline.
         if (t < wd::wdWrapSquare || t > wd::wdWrapInline || t == 6)
           raiseWordError(WordError::OutOfRange);
         self.target().shape().wrapType = t;
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
