/*
 * Reads the program's identity from the version resource of its own executable. It starts from
 * built-in values and replaces only those the resource gives, so a failure at any step still
 * yields a complete result.
 */
#include "platform/host_info.h"

#include <windows.h>

#include <vector>

namespace zemlora::platform {

namespace {

// One string of the program's version resource, in its first listed language; empty when missing.
QString versionString(const std::vector<char>& block, const wchar_t* name) {
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &size) ||
      size < sizeof(Translation))
    return {};
  wchar_t key[128];
  // The key joins language and code page as four hex digits each: 0x0409 and 0x04b0 select the
  // table "040904b0".
  swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&value), &size) || size == 0) return {};
  // The value points into the block, so it is copied here and does not depend on the block's
  // lifetime.
  return QString::fromWCharArray(value).trimmed();
}

}  // namespace

QString HostInfo::installedVersion() const { return productVersion.section(QLatin1Char('+'), 0, 0); }

HostInfo HostInfo::fromRunningHost() {
  HostInfo info{QStringLiteral("zemlora"), QStringLiteral("terrawick"), QStringLiteral("1.1.9+10")};
  wchar_t program[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
  // A result equal to the buffer size means the path was cut short, and a cut path could not be
  // looked up.
  if (length == 0 || length >= MAX_PATH * 4) return info;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
  if (size == 0) return info;
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(program, 0, size, block.data())) return info;
  const QString company = versionString(block, L"CompanyName");
  const QString product = versionString(block, L"ProductName");
  const QString version = versionString(block, L"ProductVersion");
  // Each string is judged separately: a resource with only a product version changes that one and
  // keeps both built-in names.
  if (!company.isEmpty()) info.companyName = company;
  if (!product.isEmpty()) info.productName = product;
  if (!version.isEmpty()) info.productVersion = version;
  return info;
}

}  // namespace zemlora::platform
