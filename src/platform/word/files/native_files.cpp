/*
 * Reads, writes, renames and removes whole files through POSIX calls, reporting failure in the
 * return value where there is one. A careful save chains three of the functions: temporaryBeside
 * names a file, writeNewFile fills it, and replaceFile moves it over the target.
 */
#include "platform/word/files/native_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace eword::files {

std::filesystem::path pathOf(const std::string& nativePath) {
  return nativePath;
}

std::optional<std::string> readFile(const std::string& nativePath) {
  // Not blocking: a FIFO is refused below instead of waiting for a writer.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Checks the descriptor, not the path, so the file tested is the one read even if the name is
  // replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a hint; the loop reads until end of file, so a file that changes length
  // meanwhile is still taken to its end.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::string temporaryBeside(const std::string& nativePath) {
  // For "/d/a.docx" in process 41 this gives "/d/a.docx.~41.tmp". Staying in the same folder
  // matters because rename does not work across file systems.
  return nativePath + ".~" + std::to_string(::getpid()) + ".tmp";
}

bool writeNewFile(const std::string& nativePath, std::string_view bytes, bool flush) {
  const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than asked, so the next round continues from here.
    done += static_cast<size_t>(w);
  }
  if (ok && flush && ::fsync(fd) != 0) ok = false;
  // close can report a write error that came late, so its result counts too.
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(nativePath.c_str());
  return ok;
}

bool replaceFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

void removeFile(const std::string& nativePath) {
  ::unlink(nativePath.c_str());
}

}  // namespace eword::files
