/*
 * Asks glibc whether AVX2, BMI1 and BMI2 are all usable; other builds answer false.
 */
#include "shared/host/host_cpu.h"

#if PARADE_AVX2_BUILDS
#include <sys/platform/x86.h>
#endif

namespace parade {

bool HostRunsAvx2AndBmi() {
#if PARADE_AVX2_BUILDS
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2);
#else
  return false;
#endif
}

}  // namespace parade
