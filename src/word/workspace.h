#pragma once
#include "word/module_state.h"

namespace k72058 {

// Module.Renomme: moves each work file of the question from its source name in the work folder
// to its destination name in the work folder, or in the template folder for a template.
// Reports with "Module" and "Renomme".
void Renomme(ModuleState& m);

// Module.Nettoyage: closes the document open under each destination name without saving,
// unhooks template work files from Word and deletes the destination files. Reports the
// failures of closing and unhooking with "Module" and "Nettoyage"; failing deletions are
// ignored.
void Nettoyage(ModuleState& m);

// Module.FermeQuestion: the close-down of the current question. Closes the Office balloon and
// a dialog left open, captures ShowStartupDialog and the "Task Pane" visibility, saves, closes
// and reopens the learner's documents, restores the learner's settings, cleans up and releases
// the question. Every failure from the capture on is skipped.
void FermeQuestion(ModuleState& m);

// Module.EnregistreDocuments: saves every open document that has a file behind it and changes
// not yet saved, so that quitting Word without saving throws nothing of the learner's away.
// Reports the first failure with "Module" and "EnregistreDocuments" (the documents after it are
// left as they are).
void EnregistreDocuments(ModuleState& m);

}  // namespace k72058
