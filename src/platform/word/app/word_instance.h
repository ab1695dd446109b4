#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/app/open_document.h"

namespace eword {

// One running embedded Word: its process, Application object, documents, windows, options,
// command bars and add-ins, and what a learner or an accident did to it (sim/).
// The application room owns this class and may add to it; the members below are what the
// content rooms (text and tables, shapes) rely on.
class WordInstance : public std::enable_shared_from_this<WordInstance> {
 public:
  WordInstance();
  ~WordInstance();

  // Before every automation call (see word_object.h): raises 462 once the process has ended,
  // rejects calls while a modal dialog or menu is open, fires injected failures; counts calls.
  void checkCall(std::string_view member);
  bool alive() const;

  // The documents, in Documents order, and the active one (null when none is open).
  const std::vector<std::shared_ptr<OpenDocument>>& documents() const;
  std::shared_ptr<OpenDocument> activeDocument() const;

  // View of the active window: what Range.Text shows for fields.
  bool showFieldCodes() const;

  // The selection: a story of a document and positions in it.
  struct Selection {
    std::weak_ptr<OpenDocument> document;
    int story = 0;  // 0: the main text
    int32_t start = 0;
    int32_t end = 0;
  };
  const Selection& selection() const;
  void select(const std::shared_ptr<OpenDocument>& doc, int story, int32_t start, int32_t end);

  // Options.MeasurementUnit (1 centimetres by default in this French Word).
  int32_t measurementUnit() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eword
