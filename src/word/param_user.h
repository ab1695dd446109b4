#pragma once
#include <string>

#include "word/module_state.h"

namespace k72058 {

// Module.SaveParamUser: the current, templates and documents folders, the measurement unit
// (into gUniteMesure) and the tooltip setting. Reports with "Module" and "SaveParamUser".
void SaveParamUser(ModuleState& m);

// Module.RestaureParamUser: gives back the folders and the tooltip setting SaveParamUser read.
// Reports with "Module" and "RestaureParamUser".
void RestaureParamUser(ModuleState& m);

// Module.InitCommandBar: docks the toolbars the question relies on (mNumQuestion) and sets the
// "Task Pane" as mSauveVoletOffice says. Reports with "Module" and "InitCommandBar".
void InitCommandBar(ModuleState& m);

// Module.ChangeDir: makes path Word's current open folder. Reports with "Module" and "ChangeDir".
void ChangeDir(ModuleState& m, const std::u16string& path);

}  // namespace k72058
