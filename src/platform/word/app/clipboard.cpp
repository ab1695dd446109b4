#include "platform/word/app/clipboard.h"

#include "platform/machine/machine.h"
#include "platform/word/model/fragment.h"
#include "platform/word/word_errors.h"

namespace eword::clipboard {

namespace {
struct Clipboard {
  model::Fragment content;
};
Clipboard& board() {
  return platform::Machine::current().service<Clipboard>();
}
}  // namespace

void copy(const model::Document& doc, model::StoryId s, model::Pos start, model::Pos end) {
  model::Fragment f = model::copyFragment(doc, s, start, end);
  if (f.empty()) raiseNotAvailable(u"the object is empty");
  board().content = std::move(f);
}

model::Pos paste(model::Document& doc, model::StoryId s, model::Pos start, model::Pos end,
                 model::PasteFormatting how) {
  const model::Fragment& f = board().content;
  if (f.empty()) raiseNotAvailable(u"the Clipboard is empty or not valid");
  return model::pasteFragment(doc, s, start, end, f, how);
}

void clear() {
  board().content = {};
}

}  // namespace eword::clipboard
