#pragma once
#include "platform/word/word_object.h"

namespace eword {

// Word's Application object: one per Word instance, the same object for every caller.
class Application : public WordObject<Application> {
 public:
  explicit Application(std::shared_ptr<WordInstance> word);
  ~Application() override;
  std::u16string className() const override { return u"Application"; }
  static const ole::MemberTable<Application>& members();
};

}  // namespace eword
