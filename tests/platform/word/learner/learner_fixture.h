#pragma once
#include "../objects/content_fixture.h"

// The content fixture reached from the Application, as a learner's macro reaches the selection.
class LearnerTest : public ContentTest {
 protected:
  ole::Late app() { return ole::Late(word->application()); }
  ole::Late sel() { return app()["Selection"]; }
  void select(int32_t s, int32_t e) { range(s, e).call("Select"); }
  int32_t selStart() { return sel()["Start"].toLong(); }
  int32_t selEnd() { return sel()["End"].toLong(); }
  std::u16string text() { return content()["Text"].toString(); }
  // A 3 x 2 table after a paragraph "Avant", its cells filled with the texts given row by row.
  ole::Late table(const std::vector<std::u16string>& cells, int rows = 3, int cols = 2) {
    content().put("Text", ole::Variant(u"Avant"));
    ole::Late t = addTable(rows, cols);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
      t.call("Cell", {i / cols + 1, i % cols + 1})["Range"].put("Text", ole::Variant(cells[i]));
    return t;
  }
};
