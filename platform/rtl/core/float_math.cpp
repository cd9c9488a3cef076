/*
 * Truncates long doubles toward zero, keeping their full precision.
 */
#include "platform/rtl/core/float_math.h"

#include <cmath>

namespace rtl {

long double Int(long double value)
{
    return std::trunc(value);
}

}  // namespace rtl
