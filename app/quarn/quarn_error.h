#pragma once

#include <QString>

#include <stdexcept>

namespace zemlora::quarn {

// The box store's one error kind. what() gives "QuarnError: <message>".
class QuarnError : public std::runtime_error {
public:
  explicit QuarnError(const QString& message);
  const QString& message() const { return _message; }

private:
  QString _message;
};

}  // namespace zemlora::quarn
