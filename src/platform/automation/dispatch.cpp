/*
 * Takes a late-bound call from a member's name to its handler and carries errors back. MemberIndex
 * is filled row by row with add; names then lead to a DISPID, and a DISPID with a kind leads to a
 * row. invokeWithIndex picks the row, puts the caller's arguments into declared order and runs the
 * handler under a guard that turns C++ errors into an HRESULT. ExcepInfo holds the texts of such
 * an error as BSTRs it owns.
 */
#include "platform/automation/dispatch.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/unicode/unicode.h"

namespace ole {

namespace {
// Member names compare without regard to the case of ASCII letters.
char foldByte(char16_t c) {
  // One unsigned comparison tests both ends of the range: 'Q' gives 81 - 65 = 16 and is folded,
  // while '1' (49) wraps to a huge number and stays. A unit above 0xFF loses its high byte, so
  // callers with UTF-16 must discard the result for text that is not ASCII.
  return static_cast<char>(static_cast<unsigned>(c) - u'A' < 26u ? c + (u'a' - u'A') : c);
}
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = foldByte(static_cast<unsigned char>(c));
  return out;
}
// Folded names are kept and looked up zero-padded to whole words of eight bytes: hashing and
// comparing go a word at a time.
size_t words(size_t n) {
  // Rounds up: 8 bytes take one word, 9 take two, an empty name none.
  return (n + 7) / 8;
}
// memcpy, because p need not be aligned to eight bytes. The whole word must be readable, which is
// what the padding is for.
uint64_t wordAt(const char* p, size_t i) {
  uint64_t w;
  std::memcpy(&w, p + 8 * i, 8);
  return w;
}
// The true length seeds the hash, since padding hides where a name ends. The shifts bring high
// bits down because the slot is taken from the low bits.
size_t hashFolded(const char* p, size_t n) {
  constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
  uint64_t h = n * k;
  for (size_t i = 0, e = words(n); i < e; ++i) {
    h = (h ^ wordAt(p, i)) * k;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h ^ (h >> 32));
}
// Room for the folded form of a name of usual length, and its padding.
constexpr size_t kShortName = 64;
// The extra eight bytes take the zero word that is written even behind a name of exactly 64 bytes.
struct FoldBuffer {
  char bytes[kShortName + 8];
};
// The kind fills the low eight bits and the id the bits above: id 5000 with Method (2) gives 5000
// * 256 + 2 = 1280002.
int64_t key(DISPID id, MemberKind k) {
  return (int64_t(id) << 8) | int64_t(k);
}
// Lives as long as the program, so Args can return a reference to it for a position that was not
// given.
const Variant kMissing = Variant::missing();
}  // namespace

void ExcepInfo::clear() {
  SysFreeString(bstrSource);
  SysFreeString(bstrDescription);
  SysFreeString(bstrHelpFile);
  wCode = wReserved = 0;
  // Nulled after the freeing, so that a second clear, such as the destructor's, frees nothing
  // twice.
  bstrSource = bstrDescription = bstrHelpFile = nullptr;
  dwHelpContext = 0;
  pvReserved = nullptr;
  pfnDeferredFillIn = nullptr;
  scode = 0;
}

ErrorInfo ExcepInfo::info() {
  if (auto fillIn = pfnDeferredFillIn) {
    // Cleared before the call, so the callback runs once however often info() is called.
    pfnDeferredFillIn = nullptr;
    fillIn(this);
  }
  return ErrorInfo{wCode ? wCode : numberFromHresult(scode), std::u16string(bstrView(bstrSource)),
                   std::u16string(bstrView(bstrDescription)),
                   std::u16string(bstrView(bstrHelpFile)), static_cast<int32_t>(dwHelpContext)};
}

void ExcepInfo::fill(const ErrorInfo& e) {
  // The new strings are made before the old ones go: when memory runs out the old contents stay,
  // and the holders free what was already allocated.
  BStr source(e.source), description(e.description), helpFile(e.helpFile);
  clear();
  bstrSource = source.release();
  bstrDescription = description.release();
  bstrHelpFile = helpFile.release();
  dwHelpContext = static_cast<DWORD>(e.helpContext);
  // wCode stays 0 from clear(), so info() takes the number from scode.
  scode = hresultFromNumber(e.number);
}

const Variant& Args::operator[](size_t i) const {
  return i < args_.size() ? args_[i].deref() : kMissing;
}

void MemberIndex::add(Row row) {
  // A name keeps the id of its first row (a property's get and put share it).
  std::string folded = lower(row.name);
  // The true length is kept apart, because the string itself grows to whole words.
  size_t size = folded.size();
  folded.resize(words(size) * 8, '\0');
  if (lookUpFolded(folded.data(), size) == DISPID_UNKNOWN) {
    size_t h = hashFolded(folded.data(), size);
    names_.push_back({std::move(folded), size, h, row.id});
    // At most half the slots are in use, so every probe meets a free one and ends. Eight names fit
    // in 16 slots; the ninth makes 18 > 16 and doubles the table to 32. The new name is already in
    // names_, so rehash places it too.
    if (names_.size() * 2 > nameSlots_.size()) {
      rehash(std::max<size_t>(16, nameSlots_.size() * 2));
    } else {
      size_t mask = nameSlots_.size() - 1;
      size_t i = h & mask;
      while (nameSlots_[i] >= 0) i = (i + 1) & mask;
      nameSlots_[i] = static_cast<int32_t>(names_.size() - 1);
    }
  }
  // Positions are stored rather than pointers, since rows_ may move as it grows.
  size_t at = rows_.size();
  if (row.id >= 0 && row.id < kDenseIds) {
    // Each id has three neighbouring slots, one per kind: id 5 with Put (1) is slot 16, and the
    // array grows to 18. The first row of an id and kind wins, as emplace does for the other ids.
    size_t slot = static_cast<size_t>(row.id) * 3 + static_cast<size_t>(row.kind);
    if (dense_.size() <= slot) dense_.resize((static_cast<size_t>(row.id) + 1) * 3, -1);
    if (dense_[slot] < 0) dense_[slot] = static_cast<int32_t>(at);
  } else {
    byIdKind_.emplace(key(row.id, row.kind), at);
  }
  rows_.push_back(std::move(row));
}

// slots must be a power of two, for the mask, and greater than the number of names, or the search
// for a free slot would not end. The stored hashes spare folding and hashing again.
void MemberIndex::rehash(size_t slots) {
  nameSlots_.assign(slots, -1);
  size_t mask = slots - 1;
  for (size_t k = 0; k < names_.size(); ++k) {
    size_t i = names_[k].hash & mask;
    while (nameSlots_[i] >= 0) i = (i + 1) & mask;
    nameSlots_[i] = static_cast<int32_t>(k);
  }
}

// folded must be zero-padded to whole words, as the stored names are; size is the length without
// padding.
DISPID MemberIndex::lookUpFolded(const char* folded, size_t size) const {
  if (nameSlots_.empty()) return DISPID_UNKNOWN;
  size_t h = hashFolded(folded, size);
  size_t mask = nameSlots_.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    int32_t k = nameSlots_[i];
    if (k < 0) return DISPID_UNKNOWN;
    const Name& n = names_[static_cast<size_t>(k)];
    // Equal hashes do not prove equal names, so the words are still compared after this quick
    // test.
    if (n.hash != h || n.size != size) continue;
    size_t w = 0, e = words(size);
    while (w < e && wordAt(n.folded.data(), w) == wordAt(folded, w)) ++w;
    if (w == e) return n.id;
  }
}

DISPID MemberIndex::idOf(std::string_view name) const {
  if (name.size() > kShortName) {
    std::string folded = lower(name);
    size_t size = folded.size();
    folded.resize(words(size) * 8, '\0');
    return lookUpFolded(folded.data(), size);
  }
  FoldBuffer buf;
  // Clears the word in which the name ends before the letters go in: for 10 characters, bytes 8 to
  // 15 are zeroed and the loop then fills 8 and 9.
  std::memset(buf.bytes + (name.size() & ~size_t{7}), 0, 8);
  for (size_t i = 0; i < name.size(); ++i)
    buf.bytes[i] = foldByte(static_cast<unsigned char>(name[i]));
  return lookUpFolded(buf.bytes, name.size());
}

DISPID MemberIndex::idOf(std::u16string_view name) const {
  // An ASCII name folds straight from its UTF-16; another goes through its UTF-8 bytes, as the
  // names were stored.
  if (name.size() <= kShortName) {
    FoldBuffer buf;
    std::memset(buf.bytes + (name.size() & ~size_t{7}), 0, 8);
    // Collects the bits of all units, so one test after the loop tells whether any was outside
    // ASCII; the buffer is then dropped.
    char16_t all = 0;
    for (size_t i = 0; i < name.size(); ++i) {
      all |= name[i];
      buf.bytes[i] = foldByte(name[i]);
    }
    if (all < 0x80) return lookUpFolded(buf.bytes, name.size());
  }
  return idOf(std::string_view(text::utf8(name)));
}

DISPID MemberIndex::idOf(const char16_t* name) const {
  // One pass: fold up to the terminating NUL while checking for ASCII.
  FoldBuffer buf;
  char16_t all = 0;
  size_t n = 0;
  for (; n < kShortName && name[n]; ++n) {
    all |= name[n];
    buf.bytes[n] = foldByte(name[n]);
  }
  // Reading name[n] is in bounds even at 64, since no NUL came before it. A longer name, or one
  // outside ASCII, starts again in the general overload.
  if (name[n] || all >= 0x80) return idOf(std::u16string_view(name));
  // Zeroed after the loop, as the length is known only now; eight bytes from n reach the end of
  // the last word.
  std::memset(buf.bytes + n, 0, 8);
  return lookUpFolded(buf.bytes, n);
}

// The pointer goes into rows_ and holds until the next add.
const MemberIndex::Row* MemberIndex::find(DISPID id, MemberKind kind) const {
  if (id >= 0 && id < kDenseIds) {
    size_t slot = static_cast<size_t>(id) * 3 + static_cast<size_t>(kind);
    if (slot >= dense_.size() || dense_[slot] < 0) return nullptr;
    return &rows_[static_cast<size_t>(dense_[slot])];
  }
  auto it = byIdKind_.find(key(id, kind));
  return it == byIdKind_.end() ? nullptr : &rows_[it->second];
}

const MemberIndex::Row* MemberIndex::anyWithId(DISPID id) const {
  for (auto k : {MemberKind::Get, MemberKind::Method, MemberKind::Put})
    if (auto* r = find(id, k)) return r;
  return nullptr;
}

// Gives the parameter's declared position, which serves as its DISPID in a named argument. When
// one kind of row lacks the name, the next is tried.
int MemberIndex::paramIndex(DISPID id, std::string_view name) const {
  for (auto k : {MemberKind::Method, MemberKind::Get, MemberKind::Put}) {
    if (auto* r = find(id, k)) {
      for (size_t i = 0; i < r->params.size(); ++i)
        if (text::equalsNoCaseAscii(r->params[i], name)) return static_cast<int>(i);
    }
  }
  return -1;
}

// The first name is the member, the others its parameters: a member with parameters FileName and
// ReadOnly, asked with ReadOnly, gives its own id and 1. Every slot is filled even on failure, and
// an unknown member makes them all DISPID_UNKNOWN.
HRESULT idsOfNames(const MemberIndex& index, const char16_t* const* names, uint32_t count,
                   DISPID* ids) {
  if (count == 0 || !names || !ids) return E_INVALIDARG;
  ids[0] = index.idOf(names[0]);
  HRESULT h = ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  for (uint32_t i = 1; i < count; ++i) {
    int p = ids[0] == DISPID_UNKNOWN ? -1 : index.paramIndex(ids[0], text::utf8(names[i]));
    ids[i] = p;
    if (p < 0) {
      ids[i] = DISPID_UNKNOWN;
      h = DISP_E_UNKNOWNNAME;
    }
  }
  return h;
}

HRESULT exceptionResult(const Error& e, ExcepInfo* excep) {
  if (excep) {
    try {
      excep->fill(e.info());
    } catch (const std::bad_alloc&) {
      // fill() leaves the old contents when it runs out of memory, so they are cleared here and
      // the code alone is reported, which needs no allocation.
      excep->clear();
      excep->scode = E_OUTOFMEMORY;
    }
  }
  setErrorInfo(e.info());
  return DISP_E_EXCEPTION;
}

namespace {

// Runs a handler; an error it raises becomes DISP_E_EXCEPTION with the EXCEPINFO and the thread's
// error information filled. No exception crosses the interface.
HRESULT guardedCall(RawHandlerCall call, void* self, MemberIndex::AnyFn fn, Args& args,
                    Variant* result, ExcepInfo* excep) {
  auto fail = [&](const Error& e) { return exceptionResult(e, excep); };
  try {
    // Kept in a local first, so a handler that throws leaves the caller's result untouched.
    Variant r = call(self, fn, args);
    if (result) *result = std::move(r);
    return S_OK;
  } catch (const Error& e) {
    return fail(e);
  } catch (const std::bad_alloc&) {
    return fail(Error(7));  // Out of memory
  } catch (const std::exception& e) {
    return fail(Error(E_UNEXPECTED, u"", text::utf16(e.what())));
  }
}

}  // namespace

HRESULT invokeWithIndex(const MemberIndex& index, void* self, RawHandlerCall call, DISPID id,
                        uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                        uint32_t* argErr) {
  DispParams none;
  if (!params) params = &none;
  const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const MemberIndex::Row* row = nullptr;
  if (isPut) {
    row = index.find(id, MemberKind::Put);
  } else {
    // A get is preferred when both flags are set. A call flagged only as a method falls back to
    // the get, so a property can be read with call syntax; a pure property get never runs a
    // method.
    if (flags & DISPATCH_PROPERTYGET) row = index.find(id, MemberKind::Get);
    if (!row && (flags & DISPATCH_METHOD)) row = index.find(id, MemberKind::Method);
    if (!row && (flags & DISPATCH_METHOD)) row = index.find(id, MemberKind::Get);
  }
  if (!row) return DISP_E_MEMBERNOTFOUND;

  Args args;
  uint32_t named = params->cNamedArgs;
  // The caller's array holds the named arguments first, then the positional ones from last to
  // first. For f(a, b, Z:=c) it is c, b, a: with three arguments and one named, the loop takes
  // index 2, then 1, giving a, b.
  uint32_t positional = params->cArgs - named;
  for (uint32_t i = 0; i < positional; ++i)
    args.args_.push_back(params->rgvarg[params->cArgs - 1 - i]);
  for (uint32_t j = 0; j < named; ++j) {
    DISPID pid = params->rgdispidNamedArgs[j];
    // This id marks the assigned value, not a parameter.
    if (pid == DISPID_PROPERTYPUT) {
      args.value_ = params->rgvarg[j];
      continue;
    }
    if (pid < 0 || static_cast<size_t>(pid) >= row->params.size()) return DISP_E_PARAMNOTFOUND;
    // Positions skipped on the way are filled as missing: one positional argument and a named one
    // at position 3 give four entries, with 1 and 2 missing.
    if (args.args_.size() <= static_cast<size_t>(pid))
      args.args_.resize(static_cast<size_t>(pid) + 1, Variant::missing());
    args.args_[static_cast<size_t>(pid)] = params->rgvarg[j];
  }
  // Must come before the count check: o.Item(1) = 5 sent as two positional arguments would
  // otherwise be too many for a property with one parameter.
  if (isPut && args.value_.isEmpty() && named == 0 && !args.args_.empty()) {
    // A put without the named value argument: the last positional one is the value.
    args.value_ = args.args_.back();
    args.args_.pop_back();
  }

  if (args.args_.size() > row->params.size()) {
    // A property without parameters called with some: the arguments go to the default member of
    // what the property returns (Documents(1), Cells(2), ...).
    if (row->kind == MemberKind::Get && row->params.empty() && !isPut && named == 0) {
      Args none2;
      Variant obj;
      if (HRESULT h = guardedCall(call, self, row->fn, none2, &obj, excep); failed(h)) return h;
      // Only an object has a default member to take the arguments.
      if (!obj.isObject() || obj.isNothing()) return DISP_E_BADPARAMCOUNT;
      // The caller's own params go on unchanged, still in the caller's order, and obj stays in
      // scope until the call returns.
      return obj.rawObject()->Invoke(DISPID_VALUE, IID_NULL, 0, flags, params, result, excep,
                                     argErr);
    }
    return DISP_E_BADPARAMCOUNT;
  }
  // An argument passed explicitly as missing counts as not given. argErr receives the declared
  // position, not the index in the caller's reversed array.
  for (size_t i = 0; i < row->required; ++i) {
    if (i >= args.args_.size() || args.args_[i].isMissing()) {
      if (argErr) *argErr = static_cast<uint32_t>(i);
      return DISP_E_PARAMNOTOPTIONAL;
    }
  }
  // Padded to the declared number, so a handler tells an omitted argument by has(), not by
  // count().
  args.args_.resize(row->params.size(), Variant::missing());
  return guardedCall(call, self, row->fn, args, result, excep);
}

// Under COM's identity rule only the pointers returned for IID_IUnknown can be compared; two
// interfaces of one object may have different addresses. Two nulls are the same, and a query that
// gives no pointer makes the answer false.
bool sameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  void* ua = nullptr;
  void* ub = nullptr;
  a->QueryInterface(IID_IUnknown, &ua);
  b->QueryInterface(IID_IUnknown, &ub);
  bool same = ua && ua == ub;
  // Each successful query added a reference, which is given back once the comparison is done.
  if (ua) static_cast<IUnknown*>(ua)->Release();
  if (ub) static_cast<IUnknown*>(ub)->Release();
  return same;
}

}  // namespace ole
