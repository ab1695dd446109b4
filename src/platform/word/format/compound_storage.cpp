/*
 * Reads and writes compound files held in memory, using libgsf's objects. Reading opens a root
 * storage over the caller's bytes and walks it recursively into a map of paths, or lists just the
 * top level; writing walks a Tree and lets libgsf build the file in a memory sink. Ref releases
 * the library's objects on every way out, including the exceptions by which failures are reported.
 * Order matters in writing: children are closed before their parent, and the sink is read last.
 */
#include "platform/word/format/compound_storage.h"

#include <gsf/gsf.h>

#include <cstring>
#include <mutex>
#include <utility>

// Compound files through libgsf.
namespace eword::format::storage {

namespace {

void initGsf() {
  // Runs the setup once for the process, even when several threads arrive together; openRoot and
  // write both call it before using libgsf.
  static std::once_flag once;
  std::call_once(once, [] {
    gsf_init();
    // libgsf reports the inconsistencies of a damaged file as critical warnings on standard error
    // before failing the read; the failure is what this code reports.
    g_log_set_handler(
        "libgsf:msole", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  });
}

// Owns one reference to a GObject.
template <class T>
class Ref {
 public:
  // Takes over the caller's reference without adding one, which suits the library's constructors,
  // since they return a reference the caller owns.
  explicit Ref(T* p = nullptr) : p_(p) {}
  Ref(Ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  Ref& operator=(Ref&& other) noexcept {
    // The reference held before goes to other and is released when that object is destroyed.
    std::swap(p_, other.p_);
    return *this;
  }
  ~Ref() {
    if (p_) g_object_unref(p_);
  }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_;
};

// The message of a GError, freed.
std::string take(GError* err, const char* fallback) {
  // The text is copied before the error that owns it is freed; fallback serves when there is no
  // error or no message.
  std::string m = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  return m;
}

// The compound file's root storage over the bytes (which must outlive it).
Ref<GsfInfile> openRoot(std::string_view bytes, Ref<GsfInput>& input) {
  initGsf();
  // FALSE tells libgsf not to free the buffer, which still belongs to the caller.
  input = Ref<GsfInput>(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                             static_cast<gsf_off_t>(bytes.size()), FALSE));
  if (!input) throw CompoundFileError("out of memory");
  GError* err = nullptr;
  Ref<GsfInfile> root(gsf_infile_msole_new(input.get(), &err));
  if (!root) throw CompoundFileError("damaged compound file: " + take(err, "unreadable"));
  if (err) g_error_free(err);
  return root;
}

void readStorage(GsfInfile* storage, const std::string& prefix, size_t limit, int depth,
                 CompoundFile& out) {
  // The root is depth 0, so storages down to kMaxDepth are accepted. The limit bounds the
  // recursion on a damaged file.
  if (depth > kMaxDepth) throw CompoundFileError("damaged compound file: storages nest too deep");
  const int n = gsf_infile_num_children(storage);
  for (int i = 0; i < n; ++i) {
    const char* name = gsf_infile_name_by_index(storage, i);
    // A slash inside a name would be taken for a separator in the joined path, so it cannot be
    // represented.
    if (!name || !*name || std::strchr(name, '/'))
      throw CompoundFileError("damaged compound file: a stream name is empty or holds '/'");
    Ref<GsfInput> child(gsf_infile_child_by_index(storage, i));
    if (!child) throw CompoundFileError(std::string("damaged compound file: cannot open ") + name);
    const std::string path = prefix + name;
    // The type alone does not decide, as libgsf can present a stream as an infile too. The child
    // count does: -1 for a stream, 0 or more for a storage, including an empty one.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      // The prefix grows on the way down: storage "A" passes "A/", and its stream "B" is stored as
      // "A/B".
      readStorage(GSF_INFILE(child.get()), path + "/", limit, depth + 1, out);
      continue;
    }
    const gsf_off_t size = gsf_input_size(child.get());
    // A stream's sectors lie in the file: one larger than the file is a damaged size.
    if (size < 0 || static_cast<uint64_t>(size) > limit)
      throw CompoundFileError("damaged compound file: stream " + path + " is larger than the file");
    // The size was checked against the file's length first, so a damaged one cannot ask for a huge
    // allocation.
    std::string data(static_cast<size_t>(size), '\0');
    if (size > 0 && !gsf_input_read(child.get(), static_cast<size_t>(size),
                                    reinterpret_cast<guint8*>(data.data())))
      throw CompoundFileError("damaged compound file: cannot read stream " + path);
    out.streams[path] = std::move(data);
  }
}

void writeStorage(GsfOutfile* out, const Tree& node) {
  for (const auto& [name, data] : node.streams) {
    Ref<GsfOutput> child(gsf_outfile_new_child(out, name.c_str(), FALSE));
    if (!child) throw CompoundFileError("cannot create stream " + name);
    // An empty stream is still created, but nothing is written to it.
    bool ok = data->empty() || gsf_output_write(child.get(), data->size(),
                                                reinterpret_cast<const guint8*>(data->data()));
    // The close stands first so that it runs even after a failed write; either failure makes ok
    // false.
    ok = gsf_output_close(child.get()) && ok;
    if (!ok) throw CompoundFileError("cannot write stream " + name);
  }
  for (const auto& [name, sub] : node.storages) {
    Ref<GsfOutput> child(gsf_outfile_new_child(out, name.c_str(), TRUE));
    if (!child) throw CompoundFileError("cannot create storage " + name);
    // The storage stays open while its content is written and is closed only afterwards.
    writeStorage(GSF_OUTFILE(child.get()), sub);
    if (!gsf_output_close(child.get())) throw CompoundFileError("cannot write storage " + name);
  }
}

}  // namespace

CompoundFile readStreams(std::string_view bytes) {
  // Declared before root so that it is destroyed after it: the root reads through this input.
  Ref<GsfInput> input;
  Ref<GsfInfile> root = openRoot(bytes, input);
  CompoundFile out;
  readStorage(root.get(), "", bytes.size(), 0, out);
  return out;
}

std::set<std::string> topLevelStreams(std::string_view bytes) {
  Ref<GsfInput> input;
  Ref<GsfInfile> root = openRoot(bytes, input);
  std::set<std::string> names;
  const int n = gsf_infile_num_children(root.get());
  for (int i = 0; i < n; ++i) {
    const char* name = gsf_infile_name_by_index(root.get(), i);
    Ref<GsfInput> child(gsf_infile_child_by_index(root.get(), i));
    // Skips an entry that cannot be opened, where readStorage would throw. Sorting a file by its
    // names needs no stream's content, so none is read here.
    if (!name || !child) continue;
    if (!(GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0))
      names.insert(name);
  }
  return names;
}

std::string write(const Tree& tree) {
  initGsf();
  Ref<GsfOutput> sink(gsf_output_memory_new());
  if (!sink) throw CompoundFileError("out of memory");
  {
    // The block drops the root's reference before the sink's bytes are fetched.
    Ref<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
    if (!root) throw CompoundFileError("cannot start a compound file");
    writeStorage(root.get(), tree);
    // Needed even after all children are closed, since libgsf completes the compound file's
    // directory and allocation tables when the root closes.
    if (!gsf_output_close(GSF_OUTPUT(root.get())))
      throw CompoundFileError("cannot finish the compound file");
  }
  // Closing the root closes the sink below it.
  if (!gsf_output_is_closed(sink.get()) && !gsf_output_close(sink.get()))
    throw CompoundFileError("cannot finish the compound file");
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  const gsf_off_t size = gsf_output_size(sink.get());
  if (!bytes || size <= 0) throw CompoundFileError("empty compound file");
  // The buffer belongs to the sink and goes with it on return, so the result has to be a copy.
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
}

}  // namespace eword::format::storage
