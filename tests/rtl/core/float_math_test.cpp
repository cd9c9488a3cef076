/*
 * Checks that rtl::Int drops the fraction toward zero, keeps the sign so -0.5 gives -0.0, returns
 * whole values too large for any integer type unchanged, such as 1e30, and passes NaN and infinity
 * through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/core/float_math.h"

namespace {

TEST(Int, TruncatesTowardZeroAndKeepsWholeNumbersThatNoIntegerTypeHolds)
{
    struct Case {
        long double value;
        long double expected;
    };
    const Case cases[] = {
        {0.0L, 0.0L},   {0.999L, 0.0L},   {15.9L, 15.0L}, {16.0L, 16.0L},
        {-0.5L, -0.0L}, {-15.9L, -15.0L}, {1e30L, 1e30L}, {16777215.9L, 16777215.0L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::Int(c.value), c.expected) << static_cast<double>(c.value);
        // EXPECT_EQ holds -0.0 equal to 0.0, so only this signbit check catches a lost negative
        // zero.
        EXPECT_EQ(std::signbit(rtl::Int(c.value)), std::signbit(c.value)) << static_cast<double>(c.value);
    }
    EXPECT_TRUE(std::isnan(rtl::Int(NAN)));
    EXPECT_EQ(rtl::Int(INFINITY), INFINITY);
}

}  // namespace
