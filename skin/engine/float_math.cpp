/*
 * Forwards each call to the float overload of the standard function, so no argument is widened to
 * double on the way.
 */
#include "skin/engine/float_math.h"

#include <cmath>

namespace skin::engine {

float FloatRemainder(float x, float y) { return std::fmod(x, y); }
float FloatCeil(float x) { return std::ceil(x); }
float FloatFloor(float x) { return std::floor(x); }
float FloatExp(float x) { return std::exp(x); }
float FloatAbs(float x) { return std::fabs(x); }
float FloatLog(float x) { return std::log(x); }

}  // namespace skin::engine
