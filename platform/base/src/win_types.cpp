/*
 * Scales an int by a fraction, rounding halves away from zero.
 */
#include "platform/win_types.h"

#include <climits>
#include <cstdlib>

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(product));
    unsigned long long divisor =
        static_cast<unsigned long long>(std::llabs(static_cast<long long>(denominator)));
    // MulDiv(-5, 1, 2) gives (5 + 1) / 2 = 3, then -3.
    unsigned long long quotient = (magnitude + divisor / 2) / divisor;
    // A negative magnitude may be one larger, since INT_MIN lies one further from zero.
    if (quotient > static_cast<unsigned long long>(INT_MAX) + (negative ? 1ULL : 0ULL)) return -1;
    long long result =
        negative ? -static_cast<long long>(quotient) : static_cast<long long>(quotient);
    return static_cast<int>(result);
}
