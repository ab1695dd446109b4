#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Word's own run-time errors, each number named once. A caller sees the number as Err.Number,
// the source "Microsoft Word" and Word's text for it.
namespace eword {

enum class WordError : int32_t {
  BadParameter = 4120,       // Bad parameter
  CommandFailed = 4198,      // Command failed
  NoDocumentOpen = 4248,     // This command is not available because no document is open.
  NotAvailable = 4605,       // This method or property is not available because ...
  ValueOutOfRange = 4608,    // Value out of range
  DocumentNameInUse = 5153,  // Word cannot give a document the same name as an open document.
  FileNotFound = 5174,       // This file could not be found.
  BadDocumentName = 5273,    // The document name or path is not valid.
  WrongPassword = 5408,      // The password is incorrect. Word cannot open the document.
  FileCorrupted = 5792,      // The file appears to be corrupted.
  ObjectDeleted = 5825,      // Object has been deleted.
  BadBookmarkName = 5828,    // Bad bookmark name.
  NoItemWithName = 5834,     // Item with specified name does not exist.
  OutOfRange = 5843,         // One of the values passed to this method or property is out of range.
  MemberNotFound = 5941,     // The requested member of the collection does not exist.
  RowsVerticallyMerged = 5991,  // Cannot access individual rows in this collection because ...
  ColumnsMixedWidths = 5992,    // Cannot access individual columns in this collection because ...
  RangeCannotBeDeleted = 6028,  // The range cannot be deleted.
};

constexpr int32_t number(WordError e) {
  return static_cast<int32_t>(e);
}

// Word's text for an error. For 4605 it is the text Word gives without a particular reason.
std::u16string wordErrorText(WordError e);

// The reasons Word gives with 4605 in more than one place.
inline constexpr std::u16string_view kNotInTable =
    u"some or all of the object does not refer to a table";
inline constexpr std::u16string_view kKeptContentReason =
    u"the range holds content this version of Word keeps as the file has it and cannot change";

// Word's errors: Word's number, source "Microsoft Word" and Word's text, or the text given.
[[noreturn]] void raiseWordError(WordError e);
[[noreturn]] void raiseWordError(WordError e, std::u16string description);
// 4605 with its reason: "This method or property is not available because <reason>."
[[noreturn]] void raiseNotAvailable(std::u16string_view reason);
// An error by number alone: a Visual Basic error (ole::vb) or a number a fault injection names.
[[noreturn]] void raiseWordError(int32_t number);

}  // namespace eword
