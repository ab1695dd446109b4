#include "platform/word/model/text_units.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword::model {

namespace {

enum class Kind { Letters, Blank, Mark, Other };

Kind kindOf(char16_t c) {
  if (c == u' ' || c == u'\t' || c == 0xA0) return Kind::Blank;
  if (endsParagraph(c) || c == kSectionBreak || c == kPageBreak || c == kInlineObject ||
      c == kKeptContent)
    return Kind::Mark;
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
      c == u'_' || c == u'\'' || c == 0x2019 || (c >= 0xC0 && c != 0xD7 && c != 0xF7))
    return Kind::Letters;
  return Kind::Other;
}

Kind kindAt(const Story& st, Pos p) {
  return kindOf(st.at(p).ch);
}

// A word: a run of letters (or one other character, or one mark) and the blanks after it.
TextSpan wordAt(const Story& st, Pos p) {
  const Pos last = st.size() - 1;
  p = std::clamp<Pos>(p, 0, last);
  Pos a = p;
  // Blanks belong to the word before them.
  while (a > 0 && kindAt(st, a) == Kind::Blank) --a;
  Kind k = kindAt(st, a);
  if (k == Kind::Blank) {  // blanks at the start of the story: a word of their own
    Pos e = a;
    while (e < last && kindAt(st, e) == Kind::Blank) ++e;
    return {a, e};
  }
  if (k == Kind::Mark && a < p) {
    // The blanks after a mark start the next paragraph: they are a word of their own.
    Pos s = a + 1, e = s;
    while (e <= last && kindAt(st, e) == Kind::Blank) ++e;
    return {s, e};
  }
  Pos s = a, e = a + 1;
  if (k == Kind::Letters) {
    while (s > 0 && kindAt(st, s - 1) == Kind::Letters) --s;
    while (e <= last && kindAt(st, e) == Kind::Letters) ++e;
  }
  if (k != Kind::Mark)
    while (e <= last && kindAt(st, e) == Kind::Blank) ++e;
  return {s, e};
}

bool endsSentence(char16_t c) {
  return c == u'.' || c == u'!' || c == u'?';
}

TextSpan sentenceAt(const Story& st, Pos p) {
  const Pos last = st.size() - 1;
  p = std::clamp<Pos>(p, 0, last);
  size_t para = st.paragraphAt(p);
  Pos ps = st.paragraphStart(para), pe = st.paragraphEnd(para);
  if (p == pe - 1) return {p, pe};  // the paragraph mark on its own
  Pos s = ps;
  for (Pos q = ps; q < p; ++q) {
    if (!endsSentence(st.at(q).ch)) continue;
    Pos r = q + 1;
    while (r < pe - 1 && kindAt(st, r) == Kind::Blank) ++r;
    if (r <= p) s = r;
  }
  Pos e = p;
  while (e < pe - 1 && !endsSentence(st.at(e).ch)) ++e;
  if (e < pe - 1) {
    ++e;
    while (e < pe - 1 && kindAt(st, e) == Kind::Blank) ++e;
  }
  if (e == pe - 1) e = pe;  // the last sentence of a paragraph takes its mark
  return {s, e};
}

}  // namespace

std::optional<TextSpan> unitAt(const Document& d, StoryId s, Pos p, int32_t unit) {
  const Story& st = d.story(s);
  const Pos last = st.size() - 1;
  p = std::clamp<Pos>(p, 0, last);
  switch (unit) {
    case wd::wdCharacter:
      return TextSpan{p, p + 1};
    case wd::wdWord:
      return wordAt(st, p);
    case wd::wdSentence:
      return sentenceAt(st, p);
    case wd::wdParagraph:
    case wd::wdLine: {
      size_t i = st.paragraphAt(p);
      return TextSpan{st.paragraphStart(i), st.paragraphEnd(i)};
    }
    case wd::wdStory:
      return TextSpan{0, st.size()};
    case wd::wdCell: {
      auto c = d.cellAt(s, p);
      if (!c) return std::nullopt;
      CellSpan cs = d.cellSpan(*c);
      return TextSpan{cs.start, cs.mark + 1};
    }
    case wd::wdRow: {
      const auto* span = st.tableAt(p);
      if (!span) return std::nullopt;
      const auto& r = span->rows[static_cast<size_t>(d.rowAt(span->id, p))];
      return TextSpan{r.start, r.rowMark + 1};
    }
    case wd::wdTable: {
      const auto* span = st.tableAt(p);
      if (!span) return std::nullopt;
      return TextSpan{span->start, span->end};
    }
    default:
      raiseWordError(WordError::BadParameter);
  }
}

int32_t moveByUnits(const Document& d, StoryId s, Pos& p, int32_t unit, int32_t count, Pos limit) {
  const Story& st = d.story(s);
  const Pos last = st.size() - 1;
  p = std::clamp<Pos>(p, 0, limit);
  if (unit == wd::wdStory) {
    Pos q = count > 0 ? limit : 0;
    int32_t moved = count != 0 && q != p ? 1 : 0;
    if (count != 0) p = q;
    return moved;
  }
  if (unit != wd::wdCharacter && unit != wd::wdWord && unit != wd::wdSentence &&
      unit != wd::wdParagraph && unit != wd::wdLine && unit != wd::wdCell && unit != wd::wdRow &&
      unit != wd::wdTable)
    raiseWordError(WordError::BadParameter);
  int32_t moved = 0;
  for (int32_t i = 0; i < (count < 0 ? -count : count); ++i) {
    Pos q = p;
    if (count > 0) {
      if (p >= limit) break;
      if (unit == wd::wdCharacter) {
        q = p + 1;
      } else {
        auto span = unitAt(d, s, p, unit);
        if (!span) break;
        q = span->end;
      }
      q = std::min(q, limit);
    } else {
      if (p <= 0) break;
      if (unit == wd::wdCharacter) {
        q = p - 1;
      } else {
        auto here = unitAt(d, s, std::min(p, last), unit);
        if (here && here->start < p) {
          q = here->start;
        } else {
          auto before = unitAt(d, s, p - 1, unit);
          if (!before) break;
          q = before->start;
        }
      }
    }
    if (q == p) break;
    p = q;
    ++moved;
  }
  return moved;
}

}  // namespace eword::model
