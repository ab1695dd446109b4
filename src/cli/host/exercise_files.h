#pragma once
#include <string>
#include <vector>

// The shipped exercise files and their delivery into a work folder, as the host application
// delivers them before it calls InitQuestion.
namespace cli {

// The data folder: $K72058_DATA_DIR, else the source tree's data/ the tool was built from.
std::string dataFolder();

// The files the question's work-file list names as sources ("07205801.doc"; question 420 also
// "07205820.jpg"); none outside 401 to 423.
std::vector<std::string> workFileSources(int question);

// Copies fresh copies of the question's shipped files into the folder (made when missing; a path
// of the component's, "\" or "/" separating). Returns the names that are not shipped, which are
// not delivered. Raises ole::Error when a copy cannot be written.
std::vector<std::string> deliverExerciseFiles(int question, const std::string& folder);

}  // namespace cli
