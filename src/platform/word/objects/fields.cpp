#include "platform/word/objects/fields.h"

#include "platform/word/word_access.h"

#include <algorithm>

#include "platform/unicode/unicode.h"
#include "platform/word/objects/range.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {
struct FieldKind {
  int32_t type;
  const char16_t* keyword;
};
const FieldKind kKinds[] = {
    {34, u"="},          {49, u"EQ"},        {33, u"PAGE"},    {26, u"NUMPAGES"},     {3, u"REF"},
    {7, u"IF"},          {12, u"SEQ"},       {13, u"TOC"},     {31, u"DATE"},         {32, u"TIME"},
    {59, u"MERGEFIELD"}, {88, u"HYPERLINK"}, {65, u"SECTION"}, {66, u"SECTIONPAGES"},
};
}  // namespace

int32_t fieldTypeOf(std::u16string_view code) {
  size_t i = code.find_first_not_of(u' ');
  if (i == std::u16string_view::npos) return -1;
  if (code[i] == u'=') return 34;
  size_t e = code.find_first_of(u" \\", i);
  std::u16string kw =
      text::ucase(code.substr(i, e == std::u16string_view::npos ? code.size() - i : e - i));
  for (const auto& k : kKinds)
    if (kw == k.keyword) return k.type;
  return -1;
}

std::u16string fieldKeyword(int32_t type) {
  for (const auto& k : kKinds)
    if (k.type == type) return k.keyword;
  return {};
}

std::vector<StoryLayout::FieldSpan> Fields::list() const {
  const Story& st = model().story(r_->story);
  std::vector<StoryLayout::FieldSpan> out;
  for (const auto& f : st.layout().fields)
    if (f.begin >= r_->start && f.end < std::max(r_->end, r_->start + 1)) out.push_back(f);
  return out;
}

namespace {
Variant fieldObject(const std::shared_ptr<OpenDocument>& doc, StoryId s,
                    const StoryLayout::FieldSpan& f) {
  auto r = doc->model().track(s, f.begin, f.end + 1);
  return Variant(ole::make<Field>(doc, std::move(r))->ref());
}
}  // namespace

const ole::MemberTable<Fields>& Fields::members() {
  static const ole::MemberTable<Fields> t{
      {"Item",
       0,
       MemberKind::Method,
       [](Fields& f, Args& a) {
         auto l = f.list();
         int32_t i = a[0].toLong();
         if (i < 1 || static_cast<size_t>(i) > l.size()) raiseWordError(WordError::MemberNotFound);
         return fieldObject(f.doc(), f.r_->story, l[static_cast<size_t>(i) - 1]);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Fields& f, Args&) { return Variant(static_cast<int32_t>(f.list().size())); }},
      {"Add",
       2,
       MemberKind::Method,
       [](Fields& f, Args& a) {
         Range* r = Range::from(a[0]);
         if (!r) raiseWordError(ole::vb::TypeMismatch);
         if (r->doc() != f.doc()) raiseWordError(WordError::NotAvailable);
         int32_t type = a.has(1) ? a[1].toLong() : -1;
         std::u16string text = a.has(2) ? a[2].toString() : std::u16string();
         bool preserve = a.has(3) && a[3].toBool();
         std::u16string code = u" ";
         if (type != -1) {
           std::u16string kw = fieldKeyword(type);
           if (kw.empty()) raiseWordError(WordError::OutOfRange);
           code += kw;
           if (!text.empty()) code += u" ";
         }
         code += text;
         if (preserve) code += u" \\* MERGEFORMAT";
         code += u" ";
         Document& d = f.model();
         Pos begin = r->start();
         d.insertField(r->story(), begin, r->end(), code);
         f.changed();
         const auto& fields = d.story(r->story()).layout().fields;
         auto it = std::find_if(fields.begin(), fields.end(),
                                [&](const auto& x) { return x.begin == begin; });
         return fieldObject(f.doc(), r->story(), *it);
       },
       {"Range", "Type", "Text", "PreserveFormatting"},
       1},
      {"Update", 3, MemberKind::Method,
       [](Fields& f, Args&) {
         auto l = f.list();
         for (size_t i = l.size(); i-- > 0;) f.model().updateField(f.r_->story, l[i].begin);
         f.changed();
         return Variant(int32_t{0});
       }},
  };
  return t;
}

StoryLayout::FieldSpan Field::get() const {
  const Story& st = model().story(r_->story);
  for (const auto& f : st.layout().fields)
    if (f.begin == r_->start) return f;
  raiseWordError(WordError::ObjectDeleted);
}

const ole::MemberTable<Field>& Field::members() {
  static const ole::MemberTable<Field> t{
      {"Code", 0, MemberKind::Get,
       [](Field& f, Args&) {
         auto s = f.get();
         return Range::make(f.doc(), f.story(), s.begin + 1,
                            s.separator >= 0 ? s.separator : s.end);
       }},
      {"Result", 1, MemberKind::Get,
       [](Field& f, Args&) {
         auto s = f.get();
         Pos a = s.separator >= 0 ? s.separator + 1 : s.end;
         return Range::make(f.doc(), f.story(), a, s.end);
       }},
      {"Type", 2, MemberKind::Get,
       [](Field& f, Args&) {
         return Variant(fieldTypeOf(f.model().fieldCode(f.story(), f.get())));
       }},
      {"Update", 3, MemberKind::Method,
       [](Field& f, Args&) {
         f.model().updateField(f.story(), f.get().begin);
         f.changed();
         return Variant::boolean(true);
       }},
      {"Delete", 4, MemberKind::Method,
       [](Field& f, Args&) {
         auto s = f.get();
         f.model().erase(f.story(), s.begin, s.end + 1);
         f.changed();
         return Variant();
       }},
      {"Select", 5, MemberKind::Method,
       [](Field& f, Args&) {
         auto s = f.get();
         selectText(f.word(), f.doc(), f.story(), s.begin, s.end + 1);
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
