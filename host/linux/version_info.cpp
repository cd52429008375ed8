/*
 * Exports one unmangled function that returns a static, read-only version record, which the caller
 * must not free.
 */
#include "version_info.h"

#if defined(_WIN32)
#  define TW_HOST_EXPORT __declspec(dllexport)
#else
#  define TW_HOST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TW_HOST_EXPORT const TerrawickVersionInfo* terrawick_host_version_info() {
  static const TerrawickVersionInfo info{"zemlora", "terrawick", "1.1.9+10", "terrawick"};
  return &info;
}
