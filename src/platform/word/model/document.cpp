#include "platform/word/model/document.h"

#include <algorithm>

#include "platform/unicode/unicode.h"
#include "platform/word/model/formula.h"
#include "platform/word/model/kept_content.h"
#include "platform/word/word_object.h"

namespace eword::model {

namespace {

std::u16string key(std::u16string_view name) {
  return text::lcase(name);
}

bool isLetterChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
}  // namespace

Document::Document() {
  charFormats_.push_back(CharFormat{});
  paraFormats_.push_back(ParaFormat{});
  stories_.emplace(kMainStory, Story(kMainStory, StoryKind::Main));
  Section s;
  s.headers[0] = addStory(StoryKind::PrimaryHeader);
  s.footers[0] = addStory(StoryKind::PrimaryFooter);
  sections_.push_back(s);
}

Document::~Document() = default;

// ---------------------------------------------------------------- stories

Story& Document::story(StoryId id) {
  auto it = stories_.find(id);
  if (it == stories_.end()) raiseWordError(WordError::MemberNotFound);
  return it->second;
}

const Story& Document::story(StoryId id) const {
  auto it = stories_.find(id);
  if (it == stories_.end()) raiseWordError(WordError::MemberNotFound);
  return it->second;
}

bool Document::hasStory(StoryId id) const {
  return stories_.count(id) != 0;
}

StoryId Document::addStory(StoryKind kind) {
  StoryId id = nextStory_++;
  stories_.emplace(id, Story(id, kind));
  return id;
}

void Document::removeStory(StoryId id) {
  if (id == kMainStory || !hasStory(id)) return;
  for (auto it = tables_.begin(); it != tables_.end();) {
    it = it->second.story == id ? tables_.erase(it) : std::next(it);
  }
  for (auto it = bookmarks_.begin(); it != bookmarks_.end();) {
    it = it->second.story == id ? bookmarks_.erase(it) : std::next(it);
  }
  stories_.erase(id);
  for (auto& s : sections_) {
    for (auto& h : s.headers)
      if (h == id) h = -1;
    for (auto& f : s.footers)
      if (f == id) f = -1;
  }
  for (auto& [name, p] : parts_) p->onStoryRemoved(*this, id);
}

std::vector<StoryId> Document::storyIds() const {
  std::vector<StoryId> out;
  for (const auto& [id, s] : stories_) out.push_back(id);
  return out;
}

// ---------------------------------------------------------------- formats

uint32_t Document::internCharFormat(const CharFormat& f) {
  for (size_t i = 0; i < charFormats_.size(); ++i)
    if (charFormats_[i] == f) return static_cast<uint32_t>(i);
  charFormats_.push_back(f);
  return static_cast<uint32_t>(charFormats_.size() - 1);
}

uint32_t Document::internParaFormat(const ParaFormat& f) {
  for (size_t i = 0; i < paraFormats_.size(); ++i)
    if (paraFormats_[i] == f) return static_cast<uint32_t>(i);
  paraFormats_.push_back(f);
  return static_cast<uint32_t>(paraFormats_.size() - 1);
}

// ---------------------------------------------------------------- text

std::u16string Document::text(StoryId s, Pos start, Pos end, bool showFieldCodes) const {
  const Story& st = story(s);
  start = std::clamp(start, 0, st.size());
  end = std::clamp(end, start, st.size());
  std::u16string out;
  out.reserve(static_cast<size_t>(end - start) + 8);
  const auto* kept = dynamic_cast<const KeptContent*>(findPart(KeptContent::kPartName));
  // For each open field: true once its result has begun.
  std::vector<bool> inResult;
  auto visible = [&] {
    for (bool r : inResult)
      if (r == showFieldCodes) return false;
    return true;
  };
  for (Pos p = start; p < end; ++p) {
    char16_t c = st.at(p).ch;
    switch (c) {
      case kFieldBegin:
        if (showFieldCodes && visible()) out += kFieldBegin;
        inResult.push_back(false);
        break;
      case kFieldSeparator:
        if (!inResult.empty()) inResult.back() = true;
        break;
      case kFieldEnd:
        if (!inResult.empty()) inResult.pop_back();
        if (showFieldCodes && visible()) out += kFieldEnd;
        break;
      default:
        if (!visible()) break;
        if (c == kCellMark || c == kRowMark) {
          out += u"\r\a";
        } else if (c == kPageBreak) {
          out += kSectionBreak;
        } else if (c == kKeptContent) {
          if (const KeptItem* item = kept ? kept->item(st.at(p).object) : nullptr)
            out += item->text;
        } else {
          out += c;
        }
    }
  }
  return out;
}

Unit Document::unitForInsertion(StoryId s, Pos at, char16_t ch) const {
  const Story& st = story(s);
  at = std::clamp(at, 0, st.size() - 1);
  const Unit& next = st.at(at);
  if (next.ch == kRowMark) raiseNotAvailable(u"the object refers to the end of a table row");
  Unit u;
  u.ch = ch;
  u.table = next.table;
  u.font = next.font;
  if (at > 0) {
    const Unit& prev = st.at(at - 1);
    if (!endsParagraph(prev.ch) && prev.table == next.table && prev.ch != kFieldBegin &&
        prev.ch != kFieldEnd && prev.ch != kFieldSeparator)
      u.font = prev.font;
  }
  u.para = st.at(st.layout().marks[st.paragraphAt(at)]).para;
  return u;
}

namespace {
std::vector<Unit> unitsOf(std::u16string_view text, const Unit& model) {
  std::vector<Unit> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    if (c == u'\n') c = u'\r';
    // Marks of tables and fields are made by their own functions, never typed.
    if (c == kCellMark || c == kFieldBegin || c == kFieldSeparator || c == kFieldEnd ||
        c == kInlineObject || c == 0 || (c >= 0xE000 && c <= 0xE0FF))
      continue;
    Unit u = model;
    // A 12 typed is a manual page break, as in Word: sections are never typed.
    u.ch = c == kSectionBreak ? kPageBreak : c;
    out.push_back(u);
  }
  return out;
}
}  // namespace

Pos Document::insertText(StoryId s, Pos at, std::u16string_view text) {
  Unit model = unitForInsertion(s, at, u'x');
  std::vector<Unit> units = unitsOf(text, model);
  if (units.empty()) return 0;
  replaceUnits(s, at, 0, units);
  return static_cast<Pos>(units.size());
}

void Document::insertObject(StoryId s, Pos at, ObjectId object) {
  Unit u = unitForInsertion(s, at, kInlineObject);
  u.object = object;
  replaceUnits(s, at, 0, {u});
}

void Document::insertSectionBreak(Pos at) {
  Unit u = unitForInsertion(kMainStory, at, kSectionBreak);
  if (u.table != 0) raiseNotAvailable(u"the object refers to a table");
  const Story& st = mainStory();
  size_t section = 0;
  for (Pos p = 0; p < at && p < st.size(); ++p)
    if (st.at(p).ch == kSectionBreak) ++section;
  replaceUnits(kMainStory, at, 0, {u});
  sections_.insert(sections_.begin() + static_cast<ptrdiff_t>(section) + 1, sections_[section]);
}

void Document::erase(StoryId s, Pos start, Pos end) {
  Story& st = story(s);
  start = std::clamp(start, 0, st.size() - 1);
  end = std::clamp(end, start, st.size() - 1);  // the last paragraph mark stays
  if (start >= end) return;
  const Pos n = end - start;
  std::vector<char> gone(static_cast<size_t>(n), 1);
  auto goneAt = [&](Pos p) {
    return p >= start && p < end && gone[static_cast<size_t>(p - start)];
  };
  // Tables: whole ones go, marks of the others stay.
  std::vector<TableId> wholeTables;
  for (Pos p = start; p < end;) {
    const Unit& u = st.at(p);
    if (u.table == 0) {
      ++p;
      continue;
    }
    const auto* span = st.tableSpan(u.table);
    if (span->start >= start && span->end <= end) {
      wholeTables.push_back(u.table);
      p = span->end;
      continue;
    }
    Pos stop = std::min(end, span->end);
    for (; p < stop; ++p) {
      char16_t c = st.at(p).ch;
      if (c == kCellMark || c == kRowMark) gone[static_cast<size_t>(p - start)] = 0;
    }
  }
  // A paragraph mark just before a table stays while its paragraph keeps text, or while it
  // alone keeps that table from joining the one before it.
  for (Pos p = start; p < end; ++p) {
    const Unit& u = st.at(p);
    if (u.table != 0 || u.ch != kParagraphMark || p + 1 >= st.size()) continue;
    if (st.at(p + 1).table == 0 || !goneAt(p)) continue;
    Pos paragraphStart = st.paragraphStart(st.paragraphAt(p));
    bool keep = paragraphStart < start || (p > 0 && st.at(p - 1).ch == kRowMark);
    if (keep) gone[static_cast<size_t>(p - start)] = 0;
  }
  // A field loses its marks only with the whole field: a stretch that cuts a field keeps them.
  const auto fields = st.layout().fields;
  for (const auto& f : fields) {
    bool all = goneAt(f.begin) && goneAt(f.end);
    for (Pos m : {f.begin, f.separator, f.end}) {
      if (m >= start && m < end && !all) gone[static_cast<size_t>(m - start)] = 0;
    }
  }
  // Apply from the end, one contiguous stretch at a time.
  for (Pos p = end; p > start;) {
    if (!gone[static_cast<size_t>(p - 1 - start)]) {
      --p;
      continue;
    }
    Pos stop = p;
    while (p > start && gone[static_cast<size_t>(p - 1 - start)]) --p;
    replaceUnits(s, p, stop - p, {});
  }
  for (TableId id : wholeTables) tables_.erase(id);
}

Pos Document::replaceText(StoryId s, Pos start, Pos end, std::u16string_view text) {
  Story& st = story(s);
  start = std::clamp(start, 0, st.size() - 1);
  end = std::clamp(end, start, st.size() - 1);
  bool plain = true;
  for (Pos p = start; p < end && plain; ++p) {
    char16_t c = st.at(p).ch;
    plain = c != kCellMark && c != kRowMark && c != kFieldBegin && c != kFieldSeparator &&
            c != kFieldEnd &&
            !(c == kParagraphMark && p + 1 < st.size() && st.at(p + 1).table != 0 &&
              st.at(p).table == 0);
  }
  if (!plain) {
    erase(s, start, end);
    return start + insertText(s, start, text);
  }
  Unit model = unitForInsertion(s, start == end ? start : start, u'x');
  if (start < end) {
    model.font = st.at(start).font;
    model.para = unitForInsertion(s, end, u'x').para;
  }
  std::vector<Unit> units = unitsOf(text, model);
  replaceUnits(s, start, end - start, units);
  return start + static_cast<Pos>(units.size());
}

void Document::replaceUnits(StoryId s, Pos at, Pos removed, const std::vector<Unit>& inserted) {
  Story& st = story(s);
  std::vector<ObjectId> objects;
  for (Pos p = at; p < at + removed; ++p)
    if (st.at(p).ch == kInlineObject && st.at(p).object) objects.push_back(st.at(p).object);
  st.replaceUnits(at, removed, inserted);
  notify(Edit{s, at, removed, static_cast<Pos>(inserted.size())}, objects);
}

void Document::notify(const Edit& e, const std::vector<ObjectId>& removedObjects) {
  const Pos stop = e.at + e.removed;
  for (auto it = bookmarks_.begin(); it != bookmarks_.end();) {
    Bookmark& b = it->second;
    if (b.story != e.story) {
      ++it;
      continue;
    }
    if (e.removed > 0) {
      bool covered = e.at <= b.start && b.end <= stop && b.start < b.end;
      bool collapsedInside = b.start == b.end && b.start > e.at && b.start < stop;
      bool exact = b.start == e.at && b.end == stop;
      if (covered || collapsedInside) {
        if (e.inserted == 0 || exact) {
          it = bookmarks_.erase(it);
          continue;
        }
        b.start = b.end = e.at + e.inserted;  // strictly inside a replaced stretch: empty after it
        ++it;
        continue;
      }
    }
    b.start = mapPoint(b.start, e, Inside::ToStart);
    b.end = std::max(b.start, mapPoint(b.end, e, Inside::ToEnd));
    ++it;
  }
  tracked_.erase(
      std::remove_if(tracked_.begin(), tracked_.end(), [](const auto& w) { return w.expired(); }),
      tracked_.end());
  for (auto& w : tracked_) {
    auto r = w.lock();
    if (!r || r->story != e.story) continue;
    r->start = mapPoint(r->start, e, Inside::ToStart);
    r->end = std::max(r->start, mapPoint(r->end, e, Inside::ToEnd));
  }
  for (auto& [name, p] : parts_) p->onEdit(*this, e, removedObjects);
}

void Document::refuseChangingKeptContent(StoryId s, Pos start, Pos end) const {
  const Story& st = story(s);
  for (Pos p = std::max(start, 0); p < end && p < st.size(); ++p)
    if (st.at(p).ch == kKeptContent) raiseNotAvailable(kKeptContentReason);
}

// ---------------------------------------------------------------- bookmarks

bool Document::validBookmarkName(std::u16string_view name) {
  if (name.empty() || name.size() > 40 || !isLetterChar(name[0])) return false;
  for (char16_t c : name)
    if (!isLetterChar(c) && !(c >= u'0' && c <= u'9') && c != u'_') return false;
  return true;
}

const Bookmark* Document::bookmark(std::u16string_view name) const {
  auto it = bookmarks_.find(key(name));
  return it == bookmarks_.end() ? nullptr : &it->second;
}

void Document::addBookmark(std::u16string_view name, StoryId s, Pos start, Pos end) {
  if (!validBookmarkName(name)) raiseWordError(WordError::BadBookmarkName);
  const Story& st = story(s);
  start = std::clamp(start, 0, st.size());
  end = std::clamp(end, start, st.size());
  bookmarks_[key(name)] = Bookmark{std::u16string(name), s, start, end};
}

void Document::removeBookmark(std::u16string_view name) {
  bookmarks_.erase(key(name));
}

std::vector<const Bookmark*> Document::bookmarksByName() const {
  std::vector<std::pair<const std::u16string*, const Bookmark*>> v;
  for (const auto& [k, b] : bookmarks_) v.push_back({&k, &b});
  std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
  std::vector<const Bookmark*> out;
  for (auto& [k, b] : v) out.push_back(b);
  return out;
}

std::shared_ptr<TrackedRange> Document::track(StoryId s, Pos start, Pos end) {
  auto r = std::make_shared<TrackedRange>(TrackedRange{s, start, end});
  // Ranges let go of are dropped now and then, so that reading never piles them up.
  if (tracked_.size() >= 64 && (tracked_.size() & (tracked_.size() - 1)) == 0) {
    tracked_.erase(
        std::remove_if(tracked_.begin(), tracked_.end(), [](const auto& w) { return w.expired(); }),
        tracked_.end());
  }
  tracked_.push_back(r);
  return r;
}

// ---------------------------------------------------------------- parts

DocumentPart* Document::findPart(const std::string& name) const {
  auto it = parts_.find(name);
  return it == parts_.end() ? nullptr : it->second.get();
}

void Document::setPart(const std::string& name, std::unique_ptr<DocumentPart> p) {
  parts_[name] = std::move(p);
}

Document::Raw Document::raw() {
  return Raw{&stories_, &tables_, &charFormats_, &paraFormats_, &nextTable_, &nextStory_};
}

bool Document::finishLoad() {
  if (!hasStory(kMainStory) || charFormats_.empty() || paraFormats_.empty()) return false;
  for (const auto& [id, st] : stories_) {
    if (st.size() == 0 || st.at(st.size() - 1).ch != kParagraphMark ||
        st.at(st.size() - 1).table != 0)
      return false;
    for (const Unit& u : st.units())
      if (u.font >= charFormats_.size() || u.para >= paraFormats_.size()) return false;
    const auto& l = st.layout();
    for (const auto& span : l.tables) {
      auto it = tables_.find(span.id);
      if (it == tables_.end() || it->second.story != id) return false;
      const Table& t = it->second;
      if (t.rows.size() != span.rows.size() || t.rows.empty()) return false;
      for (size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r].cells.size() != span.rows[r].cellMarks.size() || t.rows[r].cells.empty())
          return false;
      if (st.at(span.end - 1).ch != kRowMark) return false;
    }
  }
  for (const auto& [id, t] : tables_) {
    if (!hasStory(t.story) || !story(t.story).tableSpan(id)) return false;
    nextTable_ = std::max(nextTable_, id + 1);
  }
  for (const auto& [id, st] : stories_) nextStory_ = std::max(nextStory_, id + 1);
  return true;
}

}  // namespace eword::model
