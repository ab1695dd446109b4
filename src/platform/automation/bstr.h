#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/automation/com_types.h"

// The BSTR functions of automation. A BSTR is allocated as one block: the byte length (4 bytes),
// the text, a terminating NUL; the BSTR points at the text. Ownership follows COM's rules: an
// [in] BSTR stays the caller's, an [out] or [retval] one is allocated by the callee and freed by
// the caller.
namespace ole {

// A new BSTR holding a copy of the NUL-terminated text; nullptr for a null text or when memory
// runs out.
BSTR SysAllocString(const OLECHAR* text);
// A new BSTR of len characters copied from text (len characters of zeros when text is null);
// nullptr when memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT len);
// Replaces *bstr by a new copy of text (the old one freed); FALSE and *bstr unchanged when memory
// runs out.
BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text);
BOOL SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT len);
// Frees a BSTR (nothing for a null one).
void SysFreeString(BSTR bstr);
// The length in characters and in bytes (0 for a null BSTR).
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);

// The text of a BSTR as a view (a null BSTR is the empty string).
inline std::u16string_view bstrView(const OLECHAR* bstr) {
  return bstr ? std::u16string_view(bstr, SysStringLen(const_cast<BSTR>(bstr)))
              : std::u16string_view();
}
// A new BSTR with a copy of the text; raises std::bad_alloc when memory runs out.
BSTR allocBstr(std::u16string_view text);

// A BSTR that C++ code keeps: freed with its holder, moved but never copied.
class BStr {
 public:
  BStr() = default;
  explicit BStr(std::u16string_view text) : p_(allocBstr(text)) {}
  BStr(const BStr&) = delete;
  BStr& operator=(const BStr&) = delete;
  BStr(BStr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  BStr& operator=(BStr&& o) noexcept {
    if (this != &o) reset(std::exchange(o.p_, nullptr));
    return *this;
  }
  ~BStr() { SysFreeString(p_); }

  // Takes a BSTR the caller owns (an [out] parameter's value).
  static BStr adopt(BSTR p) {
    BStr b;
    b.p_ = p;
    return b;
  }
  BSTR get() const { return p_; }
  // The holder's slot for an [out] parameter: what it held is freed first.
  BSTR* out() {
    reset();
    return &p_;
  }
  // Hands the BSTR over (an [out] parameter filled by a callee).
  BSTR release() { return std::exchange(p_, nullptr); }
  void reset(BSTR p = nullptr) { SysFreeString(std::exchange(p_, p)); }

  std::u16string_view view() const { return bstrView(p_); }
  std::u16string str() const { return std::u16string(view()); }
  size_t size() const { return SysStringLen(p_); }
  bool empty() const { return size() == 0; }

 private:
  BSTR p_ = nullptr;
};

}  // namespace ole
