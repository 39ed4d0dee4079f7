#include "skin/engine/pixel_engine.h"

#include "skin/engine/alpha_table.h"

namespace skin::engine {

int InitPixelEngine() { return BuildOverWeightTable(); }

void FreePixelEngine() { skin::FreeAlphaTable(); }

}  // namespace skin::engine
