#pragma once
#include <string>
#include <string_view>

// File operations with Visual Basic's errors (ole::Error): 53 file not found, 58 file already
// exists, 70 permission denied, 75 path/file access error, 76 path not found. Paths are UTF-16 as
// the component holds them; "\" and "/" both separate folders on this machine.
namespace win {

// SetAttr path, vbNormal: clears read-only and the other attributes.
void clearAttributes(std::u16string_view path);
// Kill path.
void deleteFile(std::u16string_view path);
// Name from As to.
void renameFile(std::u16string_view from, std::u16string_view to);
// Marks a file read-only (for tests and for the learner's actions).
void setReadOnly(std::u16string_view path, bool readOnly);
bool fileExists(std::u16string_view path);
// The native path for a component path: separators made native.
std::string nativePath(std::u16string_view path);
bool folderExists(std::u16string_view path);
// A path that names its folders from a root, not from a current folder: "/..." or "\..." here;
// on Windows also a drive ("C:\...") or a network name ("\\server\...").
bool isAbsolutePath(std::u16string_view path);

// Files held open by a program (Word keeps its open documents and loaded add-ins open): such a
// file cannot be deleted (70) or renamed (75) until released. Holds are counted per path and
// belong to the machine in force.
void holdFile(std::u16string_view path);
void releaseFile(std::u16string_view path);
bool fileInUse(std::u16string_view path);

}  // namespace win
