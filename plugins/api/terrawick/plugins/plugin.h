#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace terrawick::plugins {

// A native plugin as the application sees it: a typed interface looked up by its registrar name.
class Plugin {
public:
  virtual ~Plugin() = default;
  virtual const char* registrarName() const = 0;
};

// The failure of a platform call, with a short machine code and a readable message.
class PlatformError : public std::runtime_error {
public:
  PlatformError(std::string code, const QString& message)
      : std::runtime_error(message.toStdString()), _code(std::move(code)) {}
  const std::string& code() const { return _code; }
  QString message() const { return QString::fromStdString(what()); }

private:
  std::string _code;
};

// What a plugin whose feature is not built yet answers to every call.
[[noreturn]] inline void throwNotAvailable(const char* feature) {
  throw PlatformError("not_available", QStringLiteral("%1 is not available in this version of Zemlora.")
                                           .arg(QString::fromUtf8(feature)));
}

}  // namespace terrawick::plugins
