#include "cli/script/vba_operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/automation/error.h"

namespace cli::script {

using ole::Variant;
using ole::VarType;

namespace {

[[noreturn]] void raise(int32_t number) {
  throw ole::Error(number, kToolSource);
}

// What an operand counts as in arithmetic.
enum class Rank { Integer, Long, Single, Double };

struct Operand {
  Variant v;  // the value, objects resolved, by-reference slots looked through
  bool null = false;
  Rank rank = Rank::Long;
};

Operand numeric(const Variant& in) {
  Operand o;
  o.v = in.value();
  switch (o.v.deref().type()) {
    case VarType::Null:
      o.null = true;
      break;
    case VarType::Empty:
      o.v = Variant(int16_t{0});
      o.rank = Rank::Integer;
      break;
    case VarType::I2:
    case VarType::Bool:
      o.rank = Rank::Integer;
      break;
    case VarType::I4:
      o.rank = Rank::Long;
      break;
    case VarType::R4:
      o.rank = Rank::Single;
      break;
    case VarType::R8:
      o.rank = Rank::Double;
      break;
    case VarType::BStr:
      o.v = Variant(o.v.toDouble());  // 13 when not a number
      o.rank = Rank::Double;
      break;
    default:
      raise(ole::vb::TypeMismatch);
  }
  return o;
}

Variant integerResult(int64_t n, Rank rank) {
  if (rank == Rank::Integer) {
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
      raise(ole::vb::Overflow);
    return Variant(static_cast<int16_t>(n));
  }
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    raise(ole::vb::Overflow);
  return Variant(static_cast<int32_t>(n));
}

Variant floatResult(double d, Rank rank) {
  if (!std::isfinite(d)) raise(ole::vb::Overflow);
  if (rank == Rank::Single) {
    if (std::fabs(d) > std::numeric_limits<float>::max()) raise(ole::vb::Overflow);
    return Variant(static_cast<float>(d));
  }
  return Variant(d);
}

// Single with Long gives Double in VB; Single with Integer stays Single.
Rank common(Rank a, Rank b) {
  if (a == Rank::Double || b == Rank::Double) return Rank::Double;
  if (a == Rank::Single || b == Rank::Single)
    return (a == Rank::Long || b == Rank::Long) ? Rank::Double : Rank::Single;
  return (a == Rank::Long || b == Rank::Long) ? Rank::Long : Rank::Integer;
}

template <class IntOp, class FloatOp>
Variant arithmetic(const Variant& a, const Variant& b, IntOp iop, FloatOp fop) {
  Operand x = numeric(a);
  Operand y = numeric(b);
  if (x.null || y.null) return Variant::null();
  Rank r = common(x.rank, y.rank);
  if (r == Rank::Integer || r == Rank::Long)
    return integerResult(iop(int64_t{x.v.toLong()}, int64_t{y.v.toLong()}), r);
  return floatResult(fop(x.v.toDouble(), y.v.toDouble()), r);
}

}  // namespace

Variant vbAdd(const Variant& a, const Variant& b) {
  Variant x = a.value(), y = b.value();
  // Two strings (or a string and Empty) concatenate.
  if ((x.isString() || x.isEmpty()) && (y.isString() || y.isEmpty()) &&
      (x.isString() || y.isString()))
    return Variant(x.toString() + y.toString());
  return arithmetic(
      x, y, [](int64_t p, int64_t q) { return p + q; }, [](double p, double q) { return p + q; });
}

Variant vbSubtract(const Variant& a, const Variant& b) {
  return arithmetic(
      a, b, [](int64_t p, int64_t q) { return p - q; }, [](double p, double q) { return p - q; });
}

Variant vbMultiply(const Variant& a, const Variant& b) {
  return arithmetic(
      a, b, [](int64_t p, int64_t q) { return p * q; }, [](double p, double q) { return p * q; });
}

Variant vbDivide(const Variant& a, const Variant& b) {
  Operand x = numeric(a);
  Operand y = numeric(b);
  if (x.null || y.null) return Variant::null();
  double p = x.v.toDouble(), q = y.v.toDouble();
  if (q == 0) raise(p == 0 ? ole::vb::Overflow : 11);  // 0/0 overflows in VB; x/0 is 11
  Rank r = (x.rank == Rank::Single || x.rank == Rank::Integer) &&
                   (y.rank == Rank::Single || y.rank == Rank::Integer) &&
                   (x.rank == Rank::Single || y.rank == Rank::Single)
               ? Rank::Single
               : Rank::Double;
  return floatResult(p / q, r);
}

Variant vbConcat(const Variant& a, const Variant& b) {
  Variant x = a.value(), y = b.value();
  if (x.isNull() && y.isNull()) return Variant::null();
  std::u16string s = x.isNull() ? std::u16string() : x.toString();
  s += y.isNull() ? std::u16string() : y.toString();
  return Variant(std::move(s));
}

Variant vbNegate(const Variant& a) {
  Operand x = numeric(a);
  if (x.null) return Variant::null();
  if (x.rank == Rank::Integer || x.rank == Rank::Long)
    return integerResult(-int64_t{x.v.toLong()}, x.rank);
  return floatResult(-x.v.toDouble(), x.rank);
}

Variant vbChr(const Variant& code) {
  Variant v = code.value();
  if (v.isNull()) raise(ole::vb::InvalidUseOfNull);
  int32_t n = v.toLong();
  if (n < 0 || n > 255) raise(ole::vb::InvalidProcedureCall);
  // Windows-1252 differs from Latin-1 in 0x80 to 0x9F.
  static const char16_t cp1252[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  char16_t c = n >= 0x80 && n < 0xA0 ? cp1252[n - 0x80] : static_cast<char16_t>(n);
  return Variant(std::u16string(1, c));
}

namespace {

// A value as the logical operators see it: Null, or a 32-bit pattern and whether it is Boolean
// or Integer-sized.
struct Bits {
  bool null = false;
  bool boolean = false;
  bool integer = false;  // Integer, Boolean or Empty
  int32_t n = 0;
};

Bits bits(const Variant& in) {
  Variant v = in.value();
  Bits b;
  switch (v.deref().type()) {
    case VarType::Null:
      b.null = true;
      return b;
    case VarType::Bool:
      b.boolean = b.integer = true;
      b.n = v.toBool() ? -1 : 0;
      return b;
    case VarType::Empty:
    case VarType::I2:
      b.integer = true;
      b.n = v.deref().isEmpty() ? 0 : v.toInt();
      return b;
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::BStr:
      b.n = v.toLong();  // 6 outside a Long, 13 for a string that is no number
      return b;
    default:
      raise(ole::vb::TypeMismatch);
  }
}

Variant bitsResult(int32_t n, bool boolean, bool integer) {
  if (boolean) return Variant::boolean(n != 0);
  if (integer) return Variant(static_cast<int16_t>(n));
  return Variant(n);
}

template <class Op>
Variant logical(const Variant& a, const Variant& b, int32_t decisive, Op op) {
  Bits x = bits(a), y = bits(b);
  if (x.null && y.null) return Variant::null();
  if (x.null || y.null) {
    // The other side decides alone when it is all zeros (And) or all ones (Or).
    const Bits& other = x.null ? y : x;
    if (other.n == decisive) return bitsResult(other.n, other.boolean, other.integer);
    return Variant::null();
  }
  return bitsResult(op(x.n, y.n), x.boolean && y.boolean, x.integer && y.integer);
}

std::u16string textOf(const Variant& v) {
  return v.isEmpty() ? std::u16string() : v.toString();
}

int32_t count(const Variant& n) {
  Variant v = n.value();
  if (v.isNull()) raise(ole::vb::InvalidUseOfNull);
  int32_t c = v.toLong();
  if (c < 0) raise(ole::vb::InvalidProcedureCall);
  return c;
}

Variant notNull(const Variant& in) {
  Variant v = in.value();
  if (v.isNull()) raise(ole::vb::InvalidUseOfNull);
  return v;
}

}  // namespace

Variant vbCompare(const Variant& a, const Variant& b, Comparison c) {
  Variant x = a.value(), y = b.value();
  if (x.isNull() || y.isNull()) return Variant::null();
  int order;
  bool xText = x.isString(), yText = y.isString();
  if ((xText || x.isEmpty()) && (yText || y.isEmpty()) && (xText || yText)) {
    std::u16string p = textOf(x), q = textOf(y);
    order = p < q ? -1 : p > q ? 1 : 0;
  } else {
    double p = x.isEmpty() ? 0 : x.toDouble();  // 13 for a string that is no number
    double q = y.isEmpty() ? 0 : y.toDouble();
    order = p < q ? -1 : p > q ? 1 : 0;
  }
  switch (c) {
    case Comparison::Equal:
      return Variant::boolean(order == 0);
    case Comparison::NotEqual:
      return Variant::boolean(order != 0);
    case Comparison::Less:
      return Variant::boolean(order < 0);
    case Comparison::Greater:
      return Variant::boolean(order > 0);
    case Comparison::LessEqual:
      return Variant::boolean(order <= 0);
    case Comparison::GreaterEqual:
      return Variant::boolean(order >= 0);
  }
  return Variant::null();
}

Variant vbAnd(const Variant& a, const Variant& b) {
  return logical(a, b, 0, [](int32_t p, int32_t q) { return p & q; });
}

Variant vbOr(const Variant& a, const Variant& b) {
  return logical(a, b, -1, [](int32_t p, int32_t q) { return p | q; });
}

Variant vbNot(const Variant& a) {
  Bits x = bits(a);
  if (x.null) return Variant::null();
  return bitsResult(~x.n, x.boolean, x.integer);
}

bool vbCondition(const Variant& in) {
  Variant v = in.value();
  if (v.isNull()) raise(ole::vb::InvalidUseOfNull);
  if (v.isEmpty()) return false;
  return v.toBool();
}

Variant vbLen(const Variant& s) {
  Variant v = s.value();
  if (v.isNull()) return Variant::null();
  return Variant(static_cast<int32_t>(textOf(v).size()));
}

Variant vbLeft(const Variant& s, const Variant& n) {
  Variant v = s.value();
  int32_t c = count(n);
  if (v.isNull()) return Variant::null();
  return Variant(textOf(v).substr(0, static_cast<size_t>(c)));
}

Variant vbRight(const Variant& s, const Variant& n) {
  Variant v = s.value();
  int32_t c = count(n);
  if (v.isNull()) return Variant::null();
  std::u16string t = textOf(v);
  size_t k = std::min(t.size(), static_cast<size_t>(c));
  return Variant(t.substr(t.size() - k));
}

Variant vbMid(const Variant& s, const Variant& start, const Variant* length) {
  Variant v = s.value();
  Variant from = start.value();
  if (from.isNull()) raise(ole::vb::InvalidUseOfNull);
  int32_t first = from.toLong();
  if (first < 1) raise(ole::vb::InvalidProcedureCall);
  int32_t c = length ? count(*length) : -1;
  if (v.isNull()) return Variant::null();
  std::u16string t = textOf(v);
  if (static_cast<size_t>(first) > t.size()) return Variant(u"");
  return Variant(c < 0 ? t.substr(first - 1) : t.substr(first - 1, static_cast<size_t>(c)));
}

Variant vbCStr(const Variant& v) {
  return Variant(textOf(notNull(v)));
}
Variant vbCLng(const Variant& v) {
  return Variant(notNull(v).toLong());
}
Variant vbCSng(const Variant& v) {
  return Variant(notNull(v).toSingle());
}
Variant vbCDbl(const Variant& v) {
  return Variant(notNull(v).toDouble());
}
Variant vbCInt(const Variant& v) {
  return Variant(notNull(v).toInt());
}
Variant vbCBool(const Variant& v) {
  return Variant::boolean(notNull(v).toBool());
}

Variant vbRGB(const Variant& r, const Variant& g, const Variant& b) {
  auto part = [](const Variant& p) {
    int32_t n = notNull(p).toLong();
    if (n < 0) raise(ole::vb::InvalidProcedureCall);
    return std::min(n, 255);
  };
  return Variant(part(r) + part(g) * 0x100 + part(b) * 0x10000);
}

}  // namespace cli::script
