#pragma once
#include <memory>
#include <string_view>

#include "platform/automation/dispatch.h"
#include "platform/word/word_errors.h"

namespace eword {

class WordInstance;  // app/word_instance.h: one running embedded Word (its process)

// Every automation object of the embedded Word asks its Word instance before answering a call:
// a Word whose process ended raises 462, a Word showing a modal dialog or a menu rejects the
// call, an injected failure fires. The gate also counts the calls.
void gateCall(WordInstance& word, std::string_view member);

// What every object of the embedded Word can say: the Word it belongs to (sim/ goes from an
// object reference back to its Word through it).
class WordObjectBase {
 public:
  virtual const std::shared_ptr<WordInstance>& wordPtr() const = 0;

 protected:
  ~WordObjectBase() = default;
};

template <class Self>
class WordObject : public ole::Dispatchable<Self>, public WordObjectBase {
 public:
  explicit WordObject(std::shared_ptr<WordInstance> word) : word_(std::move(word)) {}
  WordInstance& word() const { return *word_; }
  const std::shared_ptr<WordInstance>& wordPtr() const override { return word_; }

 protected:
  void beforeInvoke(ole::DISPID id) override {
    const auto* row = Self::members().index().anyWithId(id);
    gateCall(*word_, row ? std::string_view(row->name) : std::string_view());
  }

 private:
  std::shared_ptr<WordInstance> word_;
};

}  // namespace eword
