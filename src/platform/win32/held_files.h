#pragma once
// What Windows adds to the platform's holds on files (platform/windows/files.h): a held file is
// held by a handle of the process that shares it for reading only, so that no other process can
// write, delete or rename it until the holder lets go, as with a document open in Word.
#include <functional>
#include <string_view>

namespace win {

// Runs `replace`, which writes the file anew in its place, with this process's own handle on it
// let go (a program saving over a document it holds open closes it while it writes), and holds
// the file again afterwards. Returns what `replace` returns.
bool replacingHeldFile(std::u16string_view path, const std::function<bool()>& replace);

}  // namespace win
