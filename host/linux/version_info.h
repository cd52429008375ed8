// The host's version block, exported by symbol so the application can read it through the platform.
#ifndef TERRAWICK_VERSION_INFO_H
#define TERRAWICK_VERSION_INFO_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  const char* companyName;
  const char* productName;
  const char* productVersion;
  const char* fileDescription;
} TerrawickVersionInfo;

#define TERRAWICK_VERSION_INFO_SYMBOL "terrawick_host_version_info"

#ifdef __cplusplus
}
#endif

#endif
