#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Word's named values (WdBorderType, WdUnits, MsoTriState, ...), one table for the embedded Word
// and for the session language: word_constants.inc.
namespace eword::wd {

#define WD_CONSTANT(name, value) inline constexpr int32_t name = value;
#include "platform/word/constants/word_constants.inc"
#undef WD_CONSTANT

}  // namespace eword::wd

namespace eword {

// The value of one of Word's constant names, matched without regard to case as VBA resolves
// names (`WDBORDERBOTTOM` is wdBorderBottom); none for a name Word does not define.
std::optional<int32_t> wordConstant(std::string_view name);

}  // namespace eword
