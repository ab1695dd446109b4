#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/word/model/password_hash.h"

namespace eword::model {

// The settings a document keeps in its file besides its content: the password to open it (as a
// salted hash), its mail-merge type, the template it is attached to and whether spelling and
// grammar errors are marked in it.
struct DocumentSettings {
  std::optional<PasswordHash> password;    // none: the document opens without one
  int32_t mailMergeMainDocumentType = -1;  // WdMailMergeMainDocType: wdNotAMergeDocument
  std::u16string attachedTemplate = u"Normal.dot";
  bool showSpellingErrors = true;
  bool showGrammaticalErrors = true;
};

}  // namespace eword::model
