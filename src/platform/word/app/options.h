#pragma once
#include "platform/word/word_object.h"

namespace eword {

// Word's options: the measurement unit and the default folders.
class Options : public WordObject<Options> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"Options"; }
  static const ole::MemberTable<Options>& members();
};

}  // namespace eword
