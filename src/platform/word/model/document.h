#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/word/model/document_part.h"
#include "platform/word/model/document_settings.h"
#include "platform/word/model/formats.h"
#include "platform/word/model/positions.h"
#include "platform/word/model/story.h"
#include "platform/word/model/table.h"

namespace eword::model {

struct Bookmark {
  std::u16string name;  // as given when added
  StoryId story = kMainStory;
  Pos start = 0;
  Pos end = 0;
};

// A section of the main text and the stories of its headers and footers (-1: none).
struct Section {
  std::array<StoryId, 3> headers{-1, -1, -1};  // primary, first page, even pages
  std::array<StoryId, 3> footers{-1, -1, -1};
};

// A stretch of a story that follows the edits of the document, as a Word Range object does.
struct TrackedRange {
  StoryId story = kMainStory;
  Pos start = 0;
  Pos end = 0;
};

// A cell of a table, as the model numbers it: row index and index of the cell in its row (from
// 0, merged continuations included).
struct CellRef {
  TableId table = 0;
  int row = 0;
  int cell = 0;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// Where a cell's content lies: [start, mark) is its text, mark its end-of-cell mark.
struct CellSpan {
  Pos start = 0;
  Pos mark = 0;
};

// The document as data: its stories, character and paragraph formats, tables, bookmarks,
// sections and the parts other rooms keep in it. Every edit goes through the functions below,
// which move bookmarks, tracked ranges and the parts' anchors as Word moves them.
// Functions raise Word's errors (ole::Error) where Word refuses a change.
class Document {
 public:
  // A blank document: one empty paragraph, one section with an empty primary header and footer.
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // ---- stories
  Story& story(StoryId id);
  const Story& story(StoryId id) const;
  bool hasStory(StoryId id) const;
  Story& mainStory() { return story(kMainStory); }
  const Story& mainStory() const { return story(kMainStory); }
  // A new story holding one empty paragraph.
  StoryId addStory(StoryKind kind);
  void removeStory(StoryId id);
  std::vector<StoryId> storyIds() const;
  std::vector<Section>& sections() { return sections_; }
  const std::vector<Section>& sections() const { return sections_; }

  // ---- formats
  const CharFormat& charFormat(uint32_t index) const { return charFormats_[index]; }
  const ParaFormat& paraFormat(uint32_t index) const { return paraFormats_[index]; }
  uint32_t internCharFormat(const CharFormat& f);
  uint32_t internParaFormat(const ParaFormat& f);
  const std::vector<CharFormat>& charFormats() const { return charFormats_; }
  const std::vector<ParaFormat>& paraFormats() const { return paraFormats_; }

  // ---- text
  // The text Word shows for [start, end): end-of-cell and end-of-row marks read as 13, 7;
  // a field reads as its code between the marks 19 and 21 when codes are shown, else its result.
  std::u16string text(StoryId s, Pos start, Pos end, bool showFieldCodes) const;
  // Inserts plain text (13 or CR LF or LF start a new paragraph); returns how many positions
  // were added. Inserting at an end-of-row mark raises 4605.
  Pos insertText(StoryId s, Pos at, std::u16string_view text);
  // Deletes as Word deletes: plain text and paragraph marks go, the marks of a table stay unless
  // the whole table is inside the stretch, the last paragraph mark of the story stays.
  void erase(StoryId s, Pos start, Pos end);
  // Range.Text put: replaces [start, end) by the text; returns the end of the new text.
  // The bookmark that was exactly that stretch goes, those strictly inside end up empty after it.
  Pos replaceText(StoryId s, Pos start, Pos end, std::u16string_view text);
  // Applies a change to the character formats of [start, end); 4605 when the stretch holds
  // kept content, whose look is the file's.
  template <class F>
  void changeFont(StoryId s, Pos start, Pos end, F&& change);
  // Applies a change to the paragraph formats of the paragraphs that [start, end) touches.
  template <class F>
  void changeParagraphs(StoryId s, Pos start, Pos end, F&& change);
  // Inserts one position standing for an inline object of a part.
  void insertObject(StoryId s, Pos at, ObjectId object);
  // Inserts a section break into the main text; the section after it shows the headers and
  // footers of the one it is split from. A table holds no section break (4605).
  void insertSectionBreak(Pos at);
  // Low-level: replace units, keeping everything that follows positions in step.
  void replaceUnits(StoryId s, Pos at, Pos removed, const std::vector<Unit>& inserted);
  // A unit formatted as the text at `at` would be for typing there.
  Unit unitForInsertion(StoryId s, Pos at, char16_t ch) const;

  // ---- bookmarks (names compared without regard to case)
  const Bookmark* bookmark(std::u16string_view name) const;
  // Adds the bookmark, or moves it when the name exists. Raises 5828 for a bad name.
  void addBookmark(std::u16string_view name, StoryId s, Pos start, Pos end);
  void removeBookmark(std::u16string_view name);
  // In Word's order of Bookmarks(i): by name.
  std::vector<const Bookmark*> bookmarksByName() const;
  size_t bookmarkCount() const { return bookmarks_.size(); }
  static bool validBookmarkName(std::u16string_view name);

  // ---- tracked ranges
  std::shared_ptr<TrackedRange> track(StoryId s, Pos start, Pos end);

  // ---- tables
  Table& table(TableId id);
  const Table& table(TableId id) const;
  const Table* findTable(TableId id) const;
  bool hasTable(TableId id) const { return findTable(id) != nullptr; }
  // The tables of a story in story order.
  size_t tableCount(StoryId s) const;
  TableId tableAtIndex(StoryId s, size_t index) const;  // 0 when out of range
  // Where the table lies; its start and end positions.
  const StoryLayout::TableSpan& tableSpan(TableId id) const;
  CellSpan cellSpan(const CellRef& c) const;
  // The cell holding a position of a story (its mark included), or none; the end-of-row mark
  // belongs to no cell.
  std::optional<CellRef> cellAt(StoryId s, Pos p) const;
  // Row index of the row holding a position of the table (its end-of-row mark included).
  int rowAt(TableId id, Pos p) const;

  // Tables.Add: a table of empty cells at `at` (a stretch is replaced). Returns its id.
  TableId addTable(StoryId s, Pos start, Pos end, int rows, int columns);
  void deleteTable(TableId id);
  // Range.ConvertToTable: the paragraphs of [start, end) become rows; `separator` splits cells
  // (a paragraph mark as separator puts one paragraph in each cell).
  TableId convertToTable(StoryId s, Pos start, Pos end, char16_t separator, int rows, int columns);
  void addRow(TableId id, int beforeRow);  // -1: at the end
  void deleteRow(TableId id, int row);
  void addColumn(TableId id, int beforeColumn);  // -1: at the end
  void deleteColumn(TableId id, int column);
  void addCell(TableId id, int row, int beforeCell);  // -1: at the end of the row
  void deleteCell(TableId id, int row, int cell);
  // Merges the rectangle spanned by two cells into one cell.
  void mergeCells(const CellRef& a, const CellRef& b);
  void splitCell(const CellRef& c, int rows, int columns);
  // Table geometry as Word reports it, computed once per change of the table.
  struct TableGeometry {
    bool vmerges = false;
    bool uniform = true;
    int grid = 0;
    int maxCells = 0;
    // For each cell index, the rows where that cell is a cell of the object model.
    std::vector<std::vector<int>> columnRows;
  };
  const TableGeometry& geometry(TableId id) const;
  // To call after changing the widths or merges of a table's cells directly.
  void tableGeometryChanged() { ++geometryRevision_; }
  bool hasVerticalMerges(TableId id) const;
  bool columnsUniform(TableId id) const;  // every row has the same cell boundaries
  int gridColumnCount(TableId id) const;  // columns of the grid of all cell boundaries
  int maxCellsInRow(TableId id) const;    // object-model cells of the widest row
  // Rows covered by a vertically merged cell starting at c (1 for an unmerged cell).
  int verticalSpan(const CellRef& c) const;
  // Left edge of a cell in points from the row's start.
  float cellLeft(const CellRef& c) const;
  // Gives a cell its width; a cell merged across rows is one cell, so the width goes to each
  // row it covers.
  void setCellWidth(const CellRef& c, Twips width);

  // ---- fields
  // Inserts a field with its code in place of [start, end) and computes its result; returns the
  // position after the field.
  Pos insertField(StoryId s, Pos start, Pos end, std::u16string_view code);
  // Recomputes the result of the field whose begin character is at `begin`.
  void updateField(StoryId s, Pos begin);
  std::u16string fieldCode(StoryId s, const StoryLayout::FieldSpan& f) const;
  std::u16string fieldResult(StoryId s, const StoryLayout::FieldSpan& f) const;

  // ---- settings kept in the file (password, mail merge, template, proofing marks)
  DocumentSettings& settings() { return settings_; }
  const DocumentSettings& settings() const { return settings_; }

  // ---- parts kept by other rooms
  template <class T>
  T& part();
  DocumentPart* findPart(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<DocumentPart>>& parts() const { return parts_; }
  void setPart(const std::string& name, std::unique_ptr<DocumentPart> p);

  // ---- for the file format
  struct Raw {
    std::map<StoryId, Story>* stories;
    std::unordered_map<TableId, Table>* tables;
    std::vector<CharFormat>* charFormats;
    std::vector<ParaFormat>* paraFormats;
    TableId* nextTable;
    StoryId* nextStory;
  };
  Raw raw();
  // After a load: rebuilds the look-ups and checks that tables and marks line up; false when
  // they do not.
  bool finishLoad();
  TableId newTableId() { return nextTable_++; }

  // 4605 when [start, end) of the story holds kept content (model/kept_content.h).
  void refuseChangingKeptContent(StoryId s, Pos start, Pos end) const;

 private:
  void notify(const Edit& e, const std::vector<ObjectId>& removedObjects);

  std::map<StoryId, Story> stories_;
  std::vector<Section> sections_;
  std::vector<CharFormat> charFormats_;
  std::vector<ParaFormat> paraFormats_;
  std::unordered_map<TableId, Table> tables_;
  std::unordered_map<std::u16string, Bookmark> bookmarks_;  // key: lower-cased name
  std::vector<std::weak_ptr<TrackedRange>> tracked_;
  std::map<std::string, std::unique_ptr<DocumentPart>> parts_;
  DocumentSettings settings_;
  TableId nextTable_ = 1;
  StoryId nextStory_ = 1;
  uint64_t geometryRevision_ = 1;
  struct CachedGeometry {
    uint64_t storyVersion = 0;
    uint64_t revision = 0;
    TableGeometry geometry;
  };
  mutable std::unordered_map<TableId, CachedGeometry> geometries_;
  friend struct DocumentEditing;
};

template <class F>
void Document::changeFont(StoryId s, Pos start, Pos end, F&& change) {
  refuseChangingKeptContent(s, start, end);
  Story& st = story(s);
  for (Pos p = start; p < end && p < st.size(); ++p) {
    CharFormat f = charFormats_[st.at(p).font];
    change(f);
    uint32_t idx = internCharFormat(f);
    if (idx != st.at(p).font) st.unitRef(p).font = idx;
  }
}

template <class F>
void Document::changeParagraphs(StoryId s, Pos start, Pos end, F&& change) {
  Story& st = story(s);
  if (st.size() == 0) return;
  size_t first = st.paragraphAt(start);
  size_t last = st.paragraphAt(end > start ? end - 1 : start);
  std::vector<Pos> marks(st.layout().marks.begin() + static_cast<ptrdiff_t>(first),
                         st.layout().marks.begin() + static_cast<ptrdiff_t>(last + 1));
  for (Pos m : marks) {
    ParaFormat f = paraFormats_[st.at(m).para];
    change(f);
    uint32_t idx = internParaFormat(f);
    if (idx != st.at(m).para) st.unitRef(m).para = idx;
  }
}

template <class T>
T& Document::part() {
  auto it = parts_.find(T::kPartName);
  if (it == parts_.end()) it = parts_.emplace(T::kPartName, std::make_unique<T>()).first;
  return *static_cast<T*>(it->second.get());
}

}  // namespace eword::model
