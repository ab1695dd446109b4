#pragma once
#include <filesystem>

#include "platform/automation/late.h"

namespace make_exercises {

// Writes the exercise documents of questions 414 to 423 ("07205814.doc" to "07205823.doc") into
// `out`, drawing their shapes, pictures and headers in the Word `app` as their author did. The
// pictures of questions 421 and 422 are the exercise picture "07205820.jpg", taken from `out`
// when it is there, else from data/exercises of the source tree.
void writeShapesExercises(const ole::Late& app, const std::filesystem::path& out);

}  // namespace make_exercises
