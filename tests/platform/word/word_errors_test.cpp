#include <gtest/gtest.h>

#include <functional>

#include "platform/automation/error.h"
#include "platform/word/word_errors.h"

using eword::WordError;

namespace {

ole::Error raised(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const ole::Error& e) {
    return e;
  }
  ADD_FAILURE() << "nothing raised";
  return ole::Error(0, u"", u"");
}

}  // namespace

// What a caller sees of each of Word's errors: Word's number, Word's source and Word's text.
TEST(WordErrors, EachGivesItsNumberSourceAndText) {
  struct Case {
    WordError error;
    int32_t number;
    const char16_t* text;
  };
  const Case cases[] = {
      {WordError::BadParameter, 4120, u"Bad parameter"},
      {WordError::CommandFailed, 4198, u"Command failed"},
      {WordError::NoDocumentOpen, 4248,
       u"This command is not available because no document is open."},
      {WordError::NotAvailable, 4605,
       u"This method or property is not available because this command is not available for "
       u"reading."},
      {WordError::ValueOutOfRange, 4608, u"Value out of range"},
      {WordError::DocumentNameInUse, 5153,
       u"Word cannot give a document the same name as an open document."},
      {WordError::FileNotFound, 5174, u"This file could not be found."},
      {WordError::BadDocumentName, 5273, u"The document name or path is not valid."},
      {WordError::WrongPassword, 5408,
       u"The password is incorrect. Word cannot open the document."},
      {WordError::FileCorrupted, 5792, u"The file appears to be corrupted."},
      {WordError::ObjectDeleted, 5825, u"Object has been deleted."},
      {WordError::BadBookmarkName, 5828, u"Bad bookmark name."},
      {WordError::NoItemWithName, 5834, u"Item with specified name does not exist."},
      {WordError::OutOfRange, 5843,
       u"One of the values passed to this method or property is out of range."},
      {WordError::MemberNotFound, 5941, u"The requested member of the collection does not exist."},
      {WordError::RowsVerticallyMerged, 5991,
       u"Cannot access individual rows in this collection because the table has vertically "
       u"merged cells."},
      {WordError::ColumnsMixedWidths, 5992,
       u"Cannot access individual columns in this collection because the table has mixed cell "
       u"widths."},
      {WordError::RangeCannotBeDeleted, 6028, u"The range cannot be deleted."},
  };
  for (const auto& c : cases) {
    auto e = raised([&] { eword::raiseWordError(c.error); });
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.source(), u"Microsoft Word") << c.number;
    EXPECT_EQ(e.description(), c.text) << c.number;
  }
}

TEST(WordErrors, ReasonsGivenTextsAndBareNumbers) {
  auto e = raised([] { eword::raiseNotAvailable(eword::kNotInTable); });
  EXPECT_EQ(e.number(), 4605);
  EXPECT_EQ(e.description(),
            u"This method or property is not available because some or all of the object does "
            u"not refer to a table.");

  e = raised([] { eword::raiseWordError(WordError::FileCorrupted, u"Saved by a later version."); });
  EXPECT_EQ(e.number(), 5792);
  EXPECT_EQ(e.description(), u"Saved by a later version.");

  // A number alone (a fault injection's, or Visual Basic's) keeps the standard text.
  e = raised([] { eword::raiseWordError(ole::vb::TypeMismatch); });
  EXPECT_EQ(e.number(), 13);
  EXPECT_EQ(e.source(), u"Microsoft Word");
  EXPECT_EQ(e.description(), u"Type mismatch");
}
