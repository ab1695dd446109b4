#pragma once
#include <string>
#include <vector>

namespace cli {

// The learners' files of a grading run, in a stable order: each argument in its place; a folder
// becomes every file below it (recursively) whose extension begins with ".doc" in any letter
// case (.doc, .docx, .docm), sorted by path, without Word's owner files ("~$..."). Anything else
// is kept as given, so that a missing file is reported in its place.
std::vector<std::string> gradeInputs(const std::vector<std::string>& arguments);

}  // namespace cli
