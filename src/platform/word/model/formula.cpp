#include "platform/word/model/formula.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/unicode/unicode.h"

namespace eword::model {

namespace {

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x202F;
}
bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool isLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0xC0;
}
char16_t upper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// A failed evaluation: the text Word shows in place of the result.
struct FormulaError {
  std::u16string text;
};

// The values an argument list gathers: numbers of cells and of expressions.
using Values = std::vector<double>;

class Parser {
 public:
  Parser(std::u16string_view src, const FormulaContext& ctx) : s_(src), ctx_(ctx) {}

  double run() {
    skip();
    if (at_ >= s_.size()) throw FormulaError{u"!Unexpected End of Formula"};
    double v = expression();
    skip();
    if (at_ < s_.size()) {
      if (s_[at_] == u')') throw FormulaError{u"!Syntax Error, )"};
      throw FormulaError{u"!Syntax Error, " + std::u16string(s_.substr(at_))};
    }
    return v;
  }

 private:
  void skip() {
    while (at_ < s_.size() && isSpace(s_[at_])) ++at_;
  }
  bool eat(char16_t c) {
    skip();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  [[noreturn]] void syntax() {
    skip();
    if (at_ >= s_.size()) throw FormulaError{u"!Unexpected End of Formula"};
    throw FormulaError{u"!Syntax Error, " + std::u16string(1, s_[at_])};
  }

  double expression() {
    double v = term();
    for (;;) {
      if (eat(u'+')) {
        v += term();
      } else if (eat(u'-')) {
        v -= term();
      } else {
        return v;
      }
    }
  }
  double term() {
    double v = power();
    for (;;) {
      if (eat(u'*')) {
        v *= power();
      } else if (eat(u'/')) {
        double d = power();
        if (d == 0) throw FormulaError{u"!Zero Divide"};
        v /= d;
      } else if (eat(u'%')) {
        v /= 100;
      } else {
        return v;
      }
    }
  }
  double power() {
    double v = unary();
    if (eat(u'^')) return std::pow(v, power());
    return v;
  }
  double unary() {
    if (eat(u'-')) return -unary();
    if (eat(u'+')) return unary();
    return primary();
  }

  double number() {
    size_t start = at_;
    while (at_ < s_.size() && (isDigit(s_[at_]) || s_[at_] == u'.')) ++at_;
    std::string digits;
    for (size_t i = start; i < at_; ++i) digits += static_cast<char>(s_[i]);
    if (digits == ".") syntax();
    return std::strtod(digits.c_str(), nullptr);
  }

  std::u16string word() {
    size_t start = at_;
    while (at_ < s_.size() && (isLetter(s_[at_]) || isDigit(s_[at_]))) ++at_;
    return std::u16string(s_.substr(start, at_ - start));
  }

  // A cell reference: column letters then a row number ("B2"); false when the word is none.
  static bool cellRef(std::u16string_view w, int& row, int& col) {
    size_t i = 0;
    int c = 0;
    while (i < w.size() && i < 3 && upper(w[i]) >= u'A' && upper(w[i]) <= u'Z') {
      c = c * 26 + (upper(w[i]) - u'A' + 1);
      ++i;
    }
    if (i == 0 || i == w.size() || i > 2) return false;
    int r = 0;
    if (w.size() - i > 5) return false;
    for (; i < w.size(); ++i) {
      if (!isDigit(w[i])) return false;
      r = r * 10 + (w[i] - u'0');
    }
    if (r == 0) return false;
    row = r - 1;
    col = c - 1;
    return true;
  }

  std::optional<double> cellValue(int row, int col) const {
    if (!ctx_.cellText || row < 0 || row >= ctx_.rowCount || col < 0 || col >= ctx_.cellCount(row))
      return std::nullopt;
    return cellNumber(ctx_.cellText(row, col));
  }

  // ABOVE, LEFT, BELOW, RIGHT: from the next cell in that direction, past the cells without a
  // number, then every cell holding one until the first that holds none.
  void direction(const std::u16string& dir, Values& out) const {
    if (ctx_.row < 0) throw FormulaError{u"!Syntax Error, " + dir};
    int dr = 0, dc = 0;
    if (dir == u"ABOVE") dr = -1;
    if (dir == u"BELOW") dr = 1;
    if (dir == u"LEFT") dc = -1;
    if (dir == u"RIGHT") dc = 1;
    int r = ctx_.row + dr, c = ctx_.cell + dc;
    auto inside = [&] { return r >= 0 && r < ctx_.rowCount && c >= 0 && c < ctx_.cellCount(r); };
    while (inside() && !cellValue(r, c)) r += dr, c += dc;
    while (inside()) {
      auto v = cellValue(r, c);
      if (!v) break;
      out.push_back(*v);
      r += dr, c += dc;
    }
  }

  // One argument of a list function: a direction, a cell or a range of cells, or an expression.
  void argument(Values& out) {
    skip();
    size_t save = at_;
    if (at_ < s_.size() && isLetter(s_[at_])) {
      std::u16string w = text::ucase(word());
      if (w == u"ABOVE" || w == u"BELOW" || w == u"LEFT" || w == u"RIGHT") {
        direction(w, out);
        return;
      }
      int r1, c1;
      if (cellRef(w, r1, c1)) {
        skip();
        if (at_ < s_.size() && s_[at_] == u':') {
          ++at_;
          skip();
          int r2, c2;
          if (!cellRef(word(), r2, c2)) syntax();
          if (r2 < r1) std::swap(r1, r2);
          if (c2 < c1) std::swap(c1, c2);
          for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
              if (auto v = cellValue(r, c)) out.push_back(*v);
          return;
        }
        skip();
        if (at_ >= s_.size() || s_[at_] == u',' || s_[at_] == u';' || s_[at_] == u')') {
          if (auto v = cellValue(r1, c1)) out.push_back(*v);
          return;
        }
      }
      at_ = save;
    }
    out.push_back(expression());
  }

  Values arguments() {
    Values out;
    if (!eat(u'(')) syntax();
    if (eat(u')')) return out;
    for (;;) {
      argument(out);
      if (eat(u')')) return out;
      if (!eat(u',') && !eat(u';')) syntax();
    }
  }

  double function(const std::u16string& name) {
    Values v = arguments();
    auto need = [&](size_t n) {
      if (v.size() != n) throw FormulaError{u"!Syntax Error, " + name};
    };
    if (name == u"SUM") {
      double t = 0;
      for (double x : v) t += x;
      return t;
    }
    if (name == u"PRODUCT") {
      double t = 1;
      for (double x : v) t *= x;
      return v.empty() ? 0 : t;
    }
    if (name == u"COUNT") return static_cast<double>(v.size());
    if (name == u"AVERAGE") {
      if (v.empty()) throw FormulaError{u"!Zero Divide"};
      double t = 0;
      for (double x : v) t += x;
      return t / static_cast<double>(v.size());
    }
    if (name == u"MIN" || name == u"MAX") {
      if (v.empty()) return 0;
      double t = v[0];
      for (double x : v) t = name == u"MIN" ? std::min(t, x) : std::max(t, x);
      return t;
    }
    if (name == u"ABS") return need(1), std::fabs(v[0]);
    if (name == u"INT") return need(1), std::trunc(v[0]);
    if (name == u"SIGN") return need(1), static_cast<double>((v[0] > 0) - (v[0] < 0));
    if (name == u"MOD") {
      need(2);
      if (v[1] == 0) throw FormulaError{u"!Zero Divide"};
      return std::fmod(v[0], v[1]);
    }
    if (name == u"ROUND") {
      need(2);
      double k = std::pow(10.0, v[1]);
      return std::round(v[0] * k) / k;
    }
    throw FormulaError{u"!Syntax Error, " + name};
  }

  double primary() {
    skip();
    if (at_ >= s_.size()) throw FormulaError{u"!Unexpected End of Formula"};
    char16_t c = s_[at_];
    if (c == u'(') {
      ++at_;
      double v = expression();
      if (!eat(u')')) syntax();
      return v;
    }
    if (isDigit(c) || c == u'.') return number();
    if (isLetter(c)) {
      std::u16string original = word();
      std::u16string w = text::ucase(original);
      skip();
      if (at_ < s_.size() && s_[at_] == u'(') return function(w);
      if (w == u"TRUE") return 1;
      if (w == u"FALSE") return 0;
      int r, col;
      if (cellRef(w, r, col)) return cellValue(r, col).value_or(0);
      if (ctx_.bookmarkText) {
        if (auto t = ctx_.bookmarkText(original)) return cellNumber(*t).value_or(0);
      }
      throw FormulaError{u"!Undefined Bookmark, " + original};
    }
    syntax();
  }

  std::u16string_view s_;
  const FormulaContext& ctx_;
  size_t at_ = 0;
};

// The expression of a code and its numeric picture switch.
void splitCode(std::u16string_view code, std::u16string_view& expr, std::u16string& picture,
               bool& hasPicture) {
  size_t i = 0;
  while (i < code.size() && isSpace(code[i])) ++i;
  if (i < code.size() && code[i] == u'=') ++i;
  size_t sw = code.find(u"\\#", i);
  size_t other = code.find(u"\\*", i);
  size_t stop = std::min(sw, other);
  expr = code.substr(i, stop == std::u16string_view::npos ? code.size() - i : stop - i);
  hasPicture = false;
  if (sw == std::u16string_view::npos) return;
  size_t p = sw + 2;
  while (p < code.size() && isSpace(code[p])) ++p;
  hasPicture = true;
  if (p < code.size() && code[p] == u'"') {
    size_t close = code.find(u'"', p + 1);
    picture = std::u16string(code.substr(
        p + 1, close == std::u16string_view::npos ? code.size() - p - 1 : close - p - 1));
  } else {
    size_t e = p;
    while (e < code.size() && !isSpace(code[e])) ++e;
    picture = std::u16string(code.substr(p, e - p));
  }
}

std::u16string digitsOf(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return text::utf16(buf);
}

}  // namespace

std::optional<double> cellNumber(std::u16string_view text) {
  std::string digits;
  size_t i = 0;
  while (i < text.size() && (isSpace(text[i]) || text[i] == u'\r' || text[i] == u'\a')) ++i;
  size_t e = text.size();
  while (e > i && (isSpace(text[e - 1]) || text[e - 1] == u'\r' || text[e - 1] == u'\a' ||
                   text[e - 1] == 11))
    --e;
  if (i == e) return std::nullopt;
  if (text[i] == u'-' || text[i] == u'+') digits += static_cast<char>(text[i++]);
  bool any = false, decimal = false;
  for (; i < e; ++i) {
    char16_t c = text[i];
    if (isDigit(c)) {
      digits += static_cast<char>(c);
      any = true;
    } else if ((c == u',' || c == u'.') && !decimal) {
      digits += '.';
      decimal = true;
    } else if (isSpace(c) && any && !decimal) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  return std::strtod(digits.c_str(), nullptr);
}

std::u16string formatGeneral(double value) {
  double r = std::round(value * 100) / 100;
  if (r == 0) r = 0;  // no negative zero
  std::u16string s = digitsOf(r, 2);
  while (!s.empty() && s.back() == u'0') s.pop_back();
  if (!s.empty() && s.back() == u'.') s.pop_back();
  for (auto& c : s)
    if (c == u'.') c = u',';
  return s;
}

std::u16string formatNumber(double value, std::u16string_view picture) {
  // Sections: positive;negative;zero.
  std::vector<std::u16string_view> sections;
  size_t from = 0;
  for (size_t i = 0; i <= picture.size(); ++i) {
    if (i == picture.size() || picture[i] == u';') {
      sections.push_back(picture.substr(from, i - from));
      from = i + 1;
    }
  }
  std::u16string_view pic = sections[0];
  bool negativeSection = false;
  if (value < 0 && sections.size() > 1) {
    pic = sections[1];
    negativeSection = true;
  } else if (value == 0 && sections.size() > 2) {
    pic = sections[2];
  }
  auto placeholder = [](char16_t c) { return c == u'0' || c == u'#'; };
  size_t first = pic.size(), last = 0;
  for (size_t i = 0; i < pic.size(); ++i)
    if (placeholder(pic[i])) {
      first = std::min(first, i);
      last = i;
    }
  if (first == pic.size()) return std::u16string(pic);
  std::u16string_view body = pic.substr(first, last - first + 1);
  std::u16string prefix(pic.substr(0, first)), suffix(pic.substr(last + 1));
  // Find the decimal separator.
  size_t dec = std::u16string_view::npos;
  size_t lastDot = body.rfind(u'.'), lastComma = body.rfind(u',');
  if (lastDot != std::u16string_view::npos && lastComma != std::u16string_view::npos) {
    dec = std::max(lastDot, lastComma);
  } else {
    size_t one = lastDot != std::u16string_view::npos ? lastDot : lastComma;
    if (one != std::u16string_view::npos) {
      size_t after = body.size() - one - 1;
      bool grouping = after == 3 && body.substr(0, one).find(u'#') != std::u16string_view::npos &&
                      body.find(u'.') == body.rfind(u'.') && body.find(u',') == body.rfind(u',');
      if (!grouping) dec = one;
    }
  }
  std::u16string_view intPart = dec == std::u16string_view::npos ? body : body.substr(0, dec);
  std::u16string_view decPart =
      dec == std::u16string_view::npos ? std::u16string_view() : body.substr(dec + 1);
  int decimals = 0;
  for (char16_t c : decPart)
    if (placeholder(c)) ++decimals;
  int minInt = 0;
  char16_t group = 0;
  for (char16_t c : intPart) {
    if (c == u'0')
      ++minInt;
    else if (c != u'#')
      group = c;
  }
  double shown = std::fabs(value);
  if (suffix.find(u'%') != std::u16string::npos) shown *= 100;
  std::u16string digits = digitsOf(shown, decimals);
  size_t point = digits.find(u'.');
  std::u16string ip = digits.substr(0, point);
  std::u16string fp = point == std::u16string::npos ? std::u16string() : digits.substr(point + 1);
  if (ip == u"0" && minInt == 0) ip.clear();
  while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), u'0');
  if (group) {
    std::u16string g;
    for (size_t i = 0; i < ip.size(); ++i) {
      if (i > 0 && (ip.size() - i) % 3 == 0) g += group;
      g += ip[i];
    }
    ip = g;
  }
  // Trailing '#' decimals drop their zeros.
  int optional = 0;
  for (auto it = decPart.rbegin(); it != decPart.rend() && *it == u'#'; ++it) ++optional;
  while (optional-- > 0 && !fp.empty() && fp.back() == u'0') fp.pop_back();
  std::u16string out = prefix;
  bool negative = value < 0 && !negativeSection && std::stod(text::utf8(digits)) != 0;
  if (negative) out += u'-';
  out += ip;
  if (!fp.empty()) {
    out += body[dec];
    out += fp;
  }
  out += suffix;
  return out;
}

std::u16string formulaResult(std::u16string_view code, const FormulaContext& ctx) {
  std::u16string_view expr;
  std::u16string picture;
  bool hasPicture = false;
  splitCode(code, expr, picture, hasPicture);
  try {
    double v = Parser(expr, ctx).run();
    return hasPicture ? formatNumber(v, picture) : formatGeneral(v);
  } catch (const FormulaError& e) {
    return e.text;
  }
}

}  // namespace eword::model
