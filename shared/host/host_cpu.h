#pragma once

#include <cstddef>  // defines the C library's own macros, __GLIBC__ among them

// Whether code may be built for x86-64 processors with AVX2, BMI1 and BMI2 beside the baseline,
// to be chosen when the program runs. The choice asks glibc, whose
// header for it is C that only GCC also takes as C++ (clang, which builds the fuzzers, has no
// _Bool in C++).
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__)
#define PARADE_AVX2_BUILDS 1
#else
#define PARADE_AVX2_BUILDS 0
#endif

namespace parade {

// Whether this processor runs AVX2, BMI1 and BMI2, as the C library found at start-up: asking
// the processor again costs microseconds in a virtual machine.
bool HostRunsAvx2AndBmi();

}  // namespace parade
