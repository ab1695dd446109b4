#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/word/model/document.h"

// The embedded Word's file format (docs/file-format.md): a JSON text, versioned, that holds
// everything the model holds.
namespace eword::format {

// The format version this Word writes, and the oldest it reads.
// Version 2 adds the document's settings (password hash, mail merge, template, proofing marks);
// a version 1 file reads with Word's defaults for them.
inline constexpr int kFormatVersion = 2;
inline constexpr int kOldestReadableVersion = 1;

// Reads a document. Raises Word's 5174 when the file does not exist, 5792 ("The file appears to
// be corrupted.") when it is not a document of this format, and 5792 with a description naming
// the version for a version this Word cannot read. Never changes the file.
// The format is found by content, whatever the name:
// - an encrypted package (office_crypto.h) is decrypted with the password and read; the document
//   keeps the key, and a password hash of its own, so that it is saved encrypted again. Throws
//   EncryptionError (WrongPassword) when no password is given or it does not decrypt the file,
//   for the caller to raise Word's error for a wrong password; a damaged encrypted file is a 5792
//   saying so, one encrypted in a way this Word does not read a 5792 saying that;
// - a Word 97-2003 binary document is converted by LibreOffice (binary_doc.h) and read, or
//   refused with 5792 naming what to install;
// - any other compound file is a 5792.
std::unique_ptr<model::Document> loadDocument(
    const std::string& nativePath, std::optional<std::u16string_view> password = std::nullopt);

// Writes a document: a temporary file beside the target, flushed when flushesBeforeRename says
// so, then renamed over it, so that
// a failed or interrupted save leaves the old file whole. Raises 5273 when the folder does not
// exist, 4198 when the file cannot be written. A document with a password is written encrypted
// with its package key (never in the clear: 4198 when it has no key).
void saveDocument(const model::Document& doc, const std::string& nativePath);

// Whether a save to that file flushes the new text to disk (fsync) before renaming it over the
// target. The flush is what keeps an old file whole through a crash of the machine (without it a
// file system that writes data after metadata can leave the name on an empty or partial file once
// the rename is on disk), so it is paid when there is an old file to keep, and only then: not for
// a first save (nothing to lose), not in the system's temporary folder (whose files need not
// outlive a restart). K72058_SAVE_FLUSH=0 never flushes, =1 always does.
bool flushesBeforeRename(const std::string& nativePath);

// The document as the text of the file, and back (for tests and tools).
std::string serialize(const model::Document& doc);
std::unique_ptr<model::Document> deserialize(const std::string& text);

// For tests of interrupted saves: called after the temporary file is written and before the
// rename, with its path; throwing from it aborts the save there. Empty: no hook.
enum class SaveStage { TemporaryWritten };
using SaveHook = std::function<void(SaveStage, const std::string& temporaryPath)>;
void setSaveHook(SaveHook hook);

}  // namespace eword::format
