#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/word/word_errors.h"

namespace eword::model {

// A length as Word keeps the measures of tables (column and cell widths, row heights) and of
// floating shapes (position and size): a whole number of twips, 1/20 of a point. A length given
// in points is stored as the nearest twip (halves away from zero) and reads back, in single
// precision, as that number of twips divided by 20: a column set to CentimetersToPoints(4)
// (113.3858 pt) reads 113.4, as one typed "4 cm" in a dialog does (2268 twips).
class Twips {
 public:
  constexpr Twips() = default;

  static constexpr Twips fromTwips(int32_t twips) {
    Twips t;
    t.twips_ = twips;
    return t;
  }

  // The nearest whole twip to a length in points. A length that is not a number, or too long for
  // any document, is out of range (5843).
  static Twips fromPoints(double points) {
    double twips = std::round(points * 20.0);
    if (!(std::fabs(twips) <= static_cast<double>(std::numeric_limits<int32_t>::max())))
      raiseWordError(WordError::OutOfRange);
    return fromTwips(static_cast<int32_t>(twips));
  }

  constexpr int32_t twips() const { return twips_; }
  // The length in points, as Word reads it back.
  constexpr float points() const { return static_cast<float>(twips_) / 20.0f; }
  constexpr operator float() const { return points(); }  // NOLINT: reads are in points

  friend constexpr Twips operator+(Twips a, Twips b) { return fromTwips(a.twips_ + b.twips_); }
  friend constexpr Twips operator-(Twips a, Twips b) { return fromTwips(a.twips_ - b.twips_); }
  friend constexpr bool operator==(Twips, Twips) = default;

 private:
  int32_t twips_ = 0;
};

}  // namespace eword::model
