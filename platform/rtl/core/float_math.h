#pragma once
// Whole-number parts of floating-point numbers.

namespace rtl {

// The integer part of `value`, truncated toward zero, as a floating-point number of the same
// precision (so it stays exact far beyond the range of any integer type).
long double Int(long double value);

}  // namespace rtl
