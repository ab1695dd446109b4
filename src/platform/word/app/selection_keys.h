#pragma once
#include "platform/automation/dispatch.h"
#include "platform/word/app/selection.h"

// The Selection's members a learner's macro uses (typing, moving with the keys, table
// selections, formatting through the selection), rows of Selection's member table.
namespace eword::keys {

using ole::Args;
using ole::Variant;

// Typing.
Variant typeText(Selection& s, Args& a);       // (Text)
Variant typeParagraph(Selection& s, Args& a);  // ()
Variant typeBackspace(Selection& s, Args& a);  // ()
Variant remove(Selection& s, Args& a);         // Delete(Unit, Count)
Variant insertAfter(Selection& s, Args& a);    // (Text)
Variant insertBefore(Selection& s, Args& a);   // (Text)
Variant insertParagraphAfter(Selection& s, Args& a);
Variant insertParagraphBefore(Selection& s, Args& a);

// The clipboard of the machine.
Variant copy(Selection& s, Args& a);
Variant cut(Selection& s, Args& a);
Variant paste(Selection& s, Args& a);
Variant pasteAndFormat(Selection& s, Args& a);  // (Type)

// Moving.
Variant collapse(Selection& s, Args& a);  // (Direction)
Variant moveLeft(Selection& s, Args& a);  // (Unit, Count, Extend)
Variant moveRight(Selection& s, Args& a);
Variant moveUp(Selection& s, Args& a);
Variant moveDown(Selection& s, Args& a);
Variant homeKey(Selection& s, Args& a);  // (Unit, Extend)
Variant endKey(Selection& s, Args& a);
Variant expand(Selection& s, Args& a);  // (Unit)
Variant wholeStory(Selection& s, Args& a);
Variant goTo(Selection& s, Args& a);       // (What, Which, Count, Name)
Variant moveStart(Selection& s, Args& a);  // (Unit, Count)
Variant moveEnd(Selection& s, Args& a);

// Tables.
Variant selectRow(Selection& s, Args& a);
Variant selectColumn(Selection& s, Args& a);
Variant selectCell(Selection& s, Args& a);
Variant cells(Selection& s, Args& a);
Variant rows(Selection& s, Args& a);
Variant columns(Selection& s, Args& a);
Variant borders(Selection& s, Args& a);
Variant shading(Selection& s, Args& a);
Variant insertRowsAbove(Selection& s, Args& a);  // (NumRows)
Variant insertRowsBelow(Selection& s, Args& a);
Variant insertColumnsLeft(Selection& s, Args& a);
Variant insertColumnsRight(Selection& s, Args& a);
Variant insertCells(Selection& s, Args& a);
Variant insertFormula(Selection& s, Args& a);  // (Formula, NumberFormat)
Variant sort(Selection& s, Args& a);
Variant sortAscending(Selection& s, Args& a);
Variant sortDescending(Selection& s, Args& a);
Variant styleGet(Selection& s, Args& a);
Variant stylePut(Selection& s, Args& a);
Variant convertToTable(Selection& s, Args& a);

// Through a Range over the selection.
Variant font(Selection& s, Args& a);
Variant paragraphFormat(Selection& s, Args& a);
Variant paragraphs(Selection& s, Args& a);
Variant characters(Selection& s, Args& a);
Variant tables(Selection& s, Args& a);
Variant fields(Selection& s, Args& a);
Variant information(Selection& s, Args& a);  // (Type)
Variant boldGet(Selection& s, Args& a);
Variant boldPut(Selection& s, Args& a);
Variant italicGet(Selection& s, Args& a);
Variant italicPut(Selection& s, Args& a);

// What is selected.
Variant type(Selection& s, Args& a);
Variant shapeRange(Selection& s, Args& a);
Variant inlineShapes(Selection& s, Args& a);

}  // namespace eword::keys
