#pragma once
#include <string>

namespace platform {

// The folders a process makes for itself under the temporary folder (a run's work folder, the
// embedded Word's user folders, a conversion's folder). Each owner removes its folder when it is
// done with it; when the process is ended by a signal, the handler that ends it removes those
// still there. Every function may be called from any thread.

// Makes a new folder under the temporary folder ($TMPDIR, else /tmp), named `prefix` followed by
// six random characters, and lists it. Empty when it cannot be made, or once the process is
// being ended.
std::string makeScratchFolder(const std::string& prefix);
// Removes the folder and what it holds, and takes it off the list. A folder this process did not
// make (one its parent made before forking it) is only taken off the list.
void removeScratchFolder(const std::string& path);
// Removes every listed folder this process made, with what it holds. No folder is made
// afterwards: the process is about to end.
void removeEveryScratchFolder();

}  // namespace platform
