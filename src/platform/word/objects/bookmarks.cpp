#include "platform/word/objects/bookmarks.h"

#include "platform/word/word_access.h"

#include "platform/word/constants/word_constants.h"
#include "platform/word/objects/range.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

const model::Bookmark& Bookmark::get() const {
  const model::Bookmark* b = model().bookmark(name_);
  if (!b) raiseWordError(WordError::ObjectDeleted);
  return *b;
}

const ole::MemberTable<Bookmarks>& Bookmarks::members() {
  static const ole::MemberTable<Bookmarks> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Bookmarks& b, Args& a) {
         const Document& d = b.model();
         const model::Bookmark* found = nullptr;
         if (a[0].isString()) {
           found = d.bookmark(a[0].rawString());
         } else {
           int32_t i = a[0].toLong();
           auto all = d.bookmarksByName();
           if (i >= 1 && static_cast<size_t>(i) <= all.size())
             found = all[static_cast<size_t>(i) - 1];
         }
         if (!found) raiseWordError(WordError::MemberNotFound);
         return Variant(ole::make<Bookmark>(b.doc(), found->name)->ref());
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Bookmarks& b, Args&) {
         return Variant(static_cast<int32_t>(b.model().bookmarkCount()));
       }},
      {"Exists",
       2,
       MemberKind::Method,
       [](Bookmarks& b, Args& a) {
         return Variant::boolean(b.model().bookmark(a[0].toString()) != nullptr);
       },
       {"Name"},
       1},
      {"DefaultSorting", 4, MemberKind::Get,
       [](Bookmarks& b, Args&) {
         b.model();
         return Variant(b.doc()->bookmarkSorting);
       }},
      {"DefaultSorting", 4, MemberKind::Put,
       [](Bookmarks& b, Args& a) {
         b.model();
         int32_t v = a.value().toLong();
         if (v != wd::wdSortByName && v != wd::wdSortByLocation)
           raiseWordError(WordError::OutOfRange);
         b.doc()->bookmarkSorting = v;
         return Variant();
       }},
      {"ShowHidden", 5, MemberKind::Get,
       [](Bookmarks& b, Args&) {
         b.model();
         return Variant::boolean(b.doc()->showHiddenBookmarks);
       }},
      {"ShowHidden", 5, MemberKind::Put,
       [](Bookmarks& b, Args& a) {
         b.model();
         b.doc()->showHiddenBookmarks = a.value().toBool();
         return Variant();
       }},
      {"Add",
       3,
       MemberKind::Method,
       [](Bookmarks& b, Args& a) {
         std::u16string name = a[0].toString();
         Document& d = b.model();
         StoryId story = kMainStory;
         Pos s = 0, e = 0;
         if (a.has(1)) {
           Range* r = Range::from(a[1]);
           if (!r) raiseWordError(ole::vb::TypeMismatch);
           if (r->doc() != b.doc()) raiseWordError(WordError::NotAvailable);
           story = r->story();
           s = r->start();
           e = r->end();
         } else {
           const auto& sel = selectionOf(b.word());
           if (sel.document.lock() == b.doc()) {
             story = sel.story;
             s = sel.start;
             e = sel.end;
           }
         }
         d.addBookmark(name, story, s, e);
         b.changed();
         return Variant(ole::make<Bookmark>(b.doc(), d.bookmark(name)->name)->ref());
       },
       {"Name", "Range"},
       1},
  };
  return t;
}

const ole::MemberTable<Bookmark>& Bookmark::members() {
  static const ole::MemberTable<Bookmark> t{
      {"Name", 0, MemberKind::Get, [](Bookmark& b, Args&) { return Variant(b.get().name); }},
      {"Range", 1, MemberKind::Get,
       [](Bookmark& b, Args&) {
         const auto& m = b.get();
         return Range::make(b.doc(), m.story, m.start, m.end);
       }},
      {"Start", 2, MemberKind::Get, [](Bookmark& b, Args&) { return Variant(b.get().start); }},
      {"Start", 2, MemberKind::Put,
       [](Bookmark& b, Args& a) {
         auto m = b.get();
         b.model().addBookmark(m.name, m.story, a.value().toLong(),
                               std::max(m.end, a.value().toLong()));
         b.changed();
         return Variant();
       }},
      {"End", 3, MemberKind::Get, [](Bookmark& b, Args&) { return Variant(b.get().end); }},
      {"End", 3, MemberKind::Put,
       [](Bookmark& b, Args& a) {
         auto m = b.get();
         b.model().addBookmark(m.name, m.story, std::min(m.start, a.value().toLong()),
                               a.value().toLong());
         b.changed();
         return Variant();
       }},
      {"Empty", 4, MemberKind::Get,
       [](Bookmark& b, Args&) { return Variant::boolean(b.get().start == b.get().end); }},
      {"Delete", 5, MemberKind::Method,
       [](Bookmark& b, Args&) {
         std::u16string name = b.get().name;
         b.model().removeBookmark(name);
         b.changed();
         return Variant();
       }},
      {"Select", 6, MemberKind::Method,
       [](Bookmark& b, Args&) {
         const auto& m = b.get();
         selectText(b.word(), b.doc(), m.story, m.start, m.end);
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
