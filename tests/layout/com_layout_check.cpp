// The boundary's binary layouts with the sizes and offsets COM gives them, checked at compile
// time. The host build compiles it with the tests; a 32-bit cross compiler checks it for 32-bit
// Windows (CTest: layout.i686).
#include <cstddef>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/record_info.h"
#include "platform/automation/variant.h"

namespace ole {

constexpr bool k64 = sizeof(void*) == 8;

// VARIANT: vt, three reserved words, the payload union (a BRECORD is the largest member).
static_assert(sizeof(Variant) == (k64 ? 24 : 16));
static_assert(alignof(Variant) == 8);
static_assert(VariantLayout::kPayload == 8);
static_assert(VariantLayout::kRecInfo == (k64 ? 16 : 12));

// EXCEPINFO.
static_assert(sizeof(ExcepInfo) == (k64 ? 64 : 32));
static_assert(offsetof(ExcepInfo, wCode) == 0);
static_assert(offsetof(ExcepInfo, bstrSource) == (k64 ? 8 : 4));
static_assert(offsetof(ExcepInfo, bstrDescription) == (k64 ? 16 : 8));
static_assert(offsetof(ExcepInfo, bstrHelpFile) == (k64 ? 24 : 12));
static_assert(offsetof(ExcepInfo, dwHelpContext) == (k64 ? 32 : 16));
static_assert(offsetof(ExcepInfo, pvReserved) == (k64 ? 40 : 20));
static_assert(offsetof(ExcepInfo, pfnDeferredFillIn) == (k64 ? 48 : 24));
static_assert(offsetof(ExcepInfo, scode) == (k64 ? 56 : 28));

// DISPPARAMS.
static_assert(sizeof(DispParams) == (k64 ? 24 : 16));
static_assert(offsetof(DispParams, rgvarg) == 0);
static_assert(offsetof(DispParams, rgdispidNamedArgs) == (k64 ? 8 : 4));
static_assert(offsetof(DispParams, cArgs) == (k64 ? 16 : 8));
static_assert(offsetof(DispParams, cNamedArgs) == (k64 ? 20 : 12));

// GUID, and the scalars of the slots.
static_assert(sizeof(Guid) == 16 && offsetof(Guid, data4) == 8);
static_assert(sizeof(HRESULT) == 4 && sizeof(ULONG) == 4 && sizeof(LONG) == 4);
static_assert(sizeof(VARIANT_BOOL) == 2 && sizeof(OLECHAR) == 2 && sizeof(BSTR) == sizeof(void*));
static_assert(sizeof(DISPID) == 4 && sizeof(LCID) == 4);

}  // namespace ole
