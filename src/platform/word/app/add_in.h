#pragma once
#include "platform/word/app/word_instance.h"
#include "platform/word/word_object.h"

namespace eword {

// One add-in of Word's list; 5825 once deleted.
class AddIn : public WordObject<AddIn> {
 public:
  AddIn(std::shared_ptr<WordInstance> word, std::shared_ptr<AddInState> state)
      : WordObject(std::move(word)), state_(std::move(state)) {}
  std::u16string className() const override { return u"AddIn"; }
  static const ole::MemberTable<AddIn>& members();
  AddInState& state() const;
  const std::shared_ptr<AddInState>& statePtr() const { return state_; }

 private:
  std::shared_ptr<AddInState> state_;
};

}  // namespace eword
