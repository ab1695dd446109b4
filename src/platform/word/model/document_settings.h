#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/word/model/password_hash.h"

namespace eword::format {
class PackageKey;  // format/office_crypto.h
}

namespace eword::model {

// The settings a document keeps in its file besides its content: the password to open it (as a
// salted hash), its mail-merge type, the template it is attached to and whether spelling and
// grammar errors are marked in it.
struct DocumentSettings {
  std::optional<PasswordHash> password;  // none: the document opens without one
  // The key a protected document is encrypted with when it is saved: made from the password when
  // it is set, or taken from the file it was opened from. Kept in memory only; a document with a
  // password and no key is never written (it would be in the clear).
  std::shared_ptr<const format::PackageKey> packageKey;
  int32_t mailMergeMainDocumentType = -1;  // WdMailMergeMainDocType: wdNotAMergeDocument
  std::u16string attachedTemplate = u"Normal.dot";
  bool showSpellingErrors = true;
  bool showGrammaticalErrors = true;
};

}  // namespace eword::model
