#include "platform/word/word_access.h"

#include <algorithm>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/word/app/word_instance.h"

namespace eword {

namespace {

struct Entry {
  std::weak_ptr<WordInstance> word;
  const WordInstance* key = nullptr;
  WordInstance::Selection at;
  SelectionExtras extras;
};

// One entry per Word of the machine.
struct ExtrasService {
  std::vector<Entry> entries;
  Entry* find(const WordInstance* w) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) { return e.word.expired(); }),
                  entries.end());
    for (auto& e : entries)
      if (e.key == w) return &e;
    return nullptr;
  }
};

bool same(const WordInstance::Selection& a, const WordInstance::Selection& b) {
  return a.document.lock() == b.document.lock() && a.story == b.story && a.start == b.start &&
         a.end == b.end;
}

}  // namespace

SelectionExtras selectionExtras(WordInstance& word) {
  auto& svc = platform::Machine::current().service<ExtrasService>();
  Entry* e = svc.find(&word);
  if (!e || !same(e->at, word.selection())) return {};
  return e->extras;
}

void selectWithExtras(WordInstance& word, const std::shared_ptr<OpenDocument>& doc, int story,
                      int32_t start, int32_t end, const SelectionExtras& extras) {
  word.select(doc, story, start, end);
  auto& svc = platform::Machine::current().service<ExtrasService>();
  Entry* e = svc.find(&word);
  if (!e) {
    svc.entries.push_back(Entry{word.weak_from_this(), &word, {}, {}});
    e = &svc.entries.back();
  }
  e->at = word.selection();
  e->extras = extras;
}

}  // namespace eword
