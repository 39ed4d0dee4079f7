/*
 * Fills the colour coefficients, then reports only the table build's result; shutdown frees the
 * table.
 */
#include "skin/engine/pixel_engine.h"

#include "skin/engine/alpha_table.h"
#include "skin/engine/ycbcr_coefficients.h"

namespace skin::engine {

int InitPixelEngine() {
    InitColourCoefficients();
    return BuildOverWeightTable();
}

void FreePixelEngine() { skin::FreeAlphaTable(); }

}  // namespace skin::engine
