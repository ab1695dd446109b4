#include "platform/word/format/compound_storage.h"

// clang-format off
#include <windows.h>
#include <objbase.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/unicode/unicode.h"

// Compound files through ole32's structured storage, over a memory block (an ILockBytes on an
// HGLOBAL): nothing is written to disk.
namespace eword::format::storage {

namespace {

// Owns one reference to a COM object.
template <class T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (p_) p_->Release();
  }
  T** out() { return &p_; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

// What the storage says of one of its elements.
struct Element {
  std::wstring name;
  DWORD type;
  uint64_t size;
};

std::string hr(const char* what, HRESULT status) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08lX", static_cast<unsigned long>(status));
  return std::string(what) + " (0x" + buf + ")";
}

std::wstring wide(const std::string& utf8) {
  std::u16string u = text::utf16(utf8);
  return std::wstring(u.begin(), u.end());
}

std::string narrow(const std::wstring& name) {
  return text::utf8(std::u16string(name.begin(), name.end()));
}

// The root storage over a copy of the bytes, read only.
void openRoot(std::string_view bytes, Com<ILockBytes>& memory, Com<IStorage>& root) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) throw CompoundFileError("out of memory");
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  } else {
    GlobalFree(block);
    throw CompoundFileError("out of memory");
  }
  HRESULT status = CreateILockBytesOnHGlobal(block, TRUE, memory.out());
  if (FAILED(status)) {
    GlobalFree(block);
    throw CompoundFileError(hr("out of memory", status));
  }
  ULARGE_INTEGER size;
  size.QuadPart = bytes.size();
  memory->SetSize(size);
  status = StgOpenStorageOnILockBytes(memory.get(), nullptr,
                                      STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_DIRECT, nullptr, 0,
                                      root.out());
  if (FAILED(status)) throw CompoundFileError(hr("damaged compound file: unreadable", status));
}

// The storage's elements.
std::vector<Element> elementsOf(IStorage* storage) {
  Com<IEnumSTATSTG> list;
  HRESULT status = storage->EnumElements(0, nullptr, 0, list.out());
  if (FAILED(status)) throw CompoundFileError(hr("damaged compound file: unreadable", status));
  std::vector<Element> out;
  for (;;) {
    STATSTG one{};
    ULONG got = 0;
    status = list->Next(1, &one, &got);
    if (FAILED(status)) throw CompoundFileError(hr("damaged compound file: unreadable", status));
    if (status != S_OK || got != 1) break;
    out.push_back({one.pwcsName ? one.pwcsName : L"", one.type, one.cbSize.QuadPart});
    CoTaskMemFree(one.pwcsName);
  }
  return out;
}

void readStorage(IStorage* storage, const std::string& prefix, size_t limit, int depth,
                 CompoundFile& out) {
  if (depth > kMaxDepth) throw CompoundFileError("damaged compound file: storages nest too deep");
  for (const Element& e : elementsOf(storage)) {
    if (e.name.empty() || e.name.find(L'/') != std::wstring::npos)
      throw CompoundFileError("damaged compound file: a stream name is empty or holds '/'");
    const std::string name = narrow(e.name);
    const std::string path = prefix + name;
    if (e.type == STGTY_STORAGE) {
      Com<IStorage> sub;
      HRESULT status = storage->OpenStorage(
          e.name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, sub.out());
      if (FAILED(status))
        throw CompoundFileError(hr(("damaged compound file: cannot open " + name).c_str(), status));
      readStorage(sub.get(), path + "/", limit, depth + 1, out);
      continue;
    }
    if (e.type != STGTY_STREAM) continue;
    // A stream's sectors lie in the file: one larger than the file is a damaged size.
    if (e.size > limit)
      throw CompoundFileError("damaged compound file: stream " + path + " is larger than the file");
    Com<IStream> stream;
    HRESULT status = storage->OpenStream(e.name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                         0, stream.out());
    if (FAILED(status))
      throw CompoundFileError(hr(("damaged compound file: cannot open " + name).c_str(), status));
    std::string data(static_cast<size_t>(e.size), '\0');
    size_t done = 0;
    while (done < data.size()) {
      ULONG got = 0;
      const ULONG want = static_cast<ULONG>(std::min<size_t>(data.size() - done, 1u << 20));
      status = stream->Read(data.data() + done, want, &got);
      if (FAILED(status) || got == 0)
        throw CompoundFileError("damaged compound file: cannot read stream " + path);
      done += got;
    }
    out.streams[path] = std::move(data);
  }
}

void writeStorage(IStorage* storage, const Tree& node) {
  const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  for (const auto& [name, data] : node.streams) {
    Com<IStream> child;
    if (FAILED(storage->CreateStream(wide(name).c_str(), mode, 0, 0, child.out())))
      throw CompoundFileError("cannot create stream " + name);
    size_t done = 0;
    while (done < data->size()) {
      ULONG put = 0;
      const ULONG want = static_cast<ULONG>(std::min<size_t>(data->size() - done, 1u << 20));
      if (FAILED(child->Write(data->data() + done, want, &put)) || put == 0)
        throw CompoundFileError("cannot write stream " + name);
      done += put;
    }
  }
  for (const auto& [name, sub] : node.storages) {
    Com<IStorage> child;
    if (FAILED(storage->CreateStorage(wide(name).c_str(), mode, 0, 0, child.out())))
      throw CompoundFileError("cannot create storage " + name);
    writeStorage(child.get(), sub);
    if (FAILED(child->Commit(STGC_DEFAULT)))
      throw CompoundFileError("cannot write storage " + name);
  }
}

}  // namespace

CompoundFile readStreams(std::string_view bytes) {
  Com<ILockBytes> memory;
  Com<IStorage> root;
  openRoot(bytes, memory, root);
  CompoundFile out;
  readStorage(root.get(), "", bytes.size(), 0, out);
  return out;
}

std::set<std::string> topLevelStreams(std::string_view bytes) {
  Com<ILockBytes> memory;
  Com<IStorage> root;
  openRoot(bytes, memory, root);
  std::set<std::string> names;
  for (const Element& e : elementsOf(root.get()))
    if (e.type == STGTY_STREAM) names.insert(narrow(e.name));
  return names;
}

std::string write(const Tree& tree) {
  Com<ILockBytes> memory;
  HRESULT status = CreateILockBytesOnHGlobal(nullptr, TRUE, memory.out());
  if (FAILED(status)) throw CompoundFileError(hr("out of memory", status));
  {
    Com<IStorage> root;
    status = StgCreateDocfileOnILockBytes(
        memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, root.out());
    if (FAILED(status)) throw CompoundFileError(hr("cannot start a compound file", status));
    writeStorage(root.get(), tree);
    if (FAILED(root->Commit(STGC_DEFAULT)))
      throw CompoundFileError("cannot finish the compound file");
  }
  STATSTG stat{};
  if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)))
    throw CompoundFileError("cannot finish the compound file");
  HGLOBAL block = nullptr;
  if (FAILED(GetHGlobalFromILockBytes(memory.get(), &block)) || !block)
    throw CompoundFileError("cannot finish the compound file");
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  const void* p = GlobalLock(block);
  if (!p || size == 0) {
    if (p) GlobalUnlock(block);
    throw CompoundFileError("empty compound file");
  }
  std::string out(static_cast<const char*>(p), size);
  GlobalUnlock(block);
  return out;
}

}  // namespace eword::format::storage
