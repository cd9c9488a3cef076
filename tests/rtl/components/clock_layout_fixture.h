#pragma once
// The clock window's stored layout as a readable description: the form, two labels and the
// timer with their properties in stored order. Tests load it into the stand-in components
// and break it in one place at a time.

#include "tests/rtl/components/layout_writer.h"

namespace test_components {

layout_writer::Object ClockLayout();

}  // namespace test_components
