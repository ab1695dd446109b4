#pragma once
#include "platform/word/app/word_instance.h"
#include "platform/word/word_object.h"

namespace eword {

// One command bar of Word, by its place in Word's list.
class CommandBar : public WordObject<CommandBar> {
 public:
  CommandBar(std::shared_ptr<WordInstance> word, size_t index)
      : WordObject(std::move(word)), index_(index) {}
  std::u16string className() const override { return u"CommandBar"; }
  static const ole::MemberTable<CommandBar>& members();
  CommandBarState& bar() const { return word().commandBars().at(index_); }
  size_t index() const { return index_; }

 private:
  size_t index_;
};

}  // namespace eword
