#include "exercise/unite_mesure.h"

namespace k72058 {

int32_t gUniteMesure = 0;

}  // namespace k72058
