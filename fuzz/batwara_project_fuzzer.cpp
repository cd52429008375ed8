// Partition project files come from the documents folder, where anything may lie. Bytes → the
// project reader; what reads must write, and what it writes must read back and write the very
// same bytes again.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "core/partition/batwara_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto project = zemlora::BatwaraProject::decode(bytes);
  if (!project) return 0;
  const auto written = project->encode();
  if (!written) std::abort();  // the reader let in a number that cannot be written
  const auto again = zemlora::BatwaraProject::decode(*written);
  if (!again) std::abort();
  const auto rewritten = again->encode();
  if (!rewritten || *rewritten != *written) std::abort();
  return 0;
}
