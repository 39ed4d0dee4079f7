// Single-precision forms of the runtime's float functions, the ones the engine's blur, box
// filter, row stretch and the buffer surface use. Each returns exactly what the runtime's float
// function returns for its argument; keeping them in one place keeps every caller on the same
// rounding (the engine is built without floating-point contraction).
#pragma once

namespace skin::engine {

float FloatRemainder(float x, float y);  // x - trunc(x / y) * y, as fmodf
float FloatCeil(float x);
float FloatFloor(float x);
float FloatExp(float x);
float FloatAbs(float x);
float FloatLog(float x);  // natural logarithm

}  // namespace skin::engine
