#pragma once
#include <cstdint>

namespace k72058 {

// Word's measurement unit (Options.MeasurementUnit; 1 means centimetres), kept for the whole
// component: SaveParamUser fills it, and the checks of questions 408 and 416 refresh it before
// choosing their expected sizes. It is never written back to Word.
extern int32_t gUniteMesure;

}  // namespace k72058
