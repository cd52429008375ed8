/*
 * Puts the prefix into what() only; message() keeps the bare text.
 */
#include "quarn/quarn_error.h"

namespace zemlora::quarn {

QuarnError::QuarnError(const QString& message)
    : std::runtime_error(("QuarnError: " + message).toStdString()), _message(message) {}

}  // namespace zemlora::quarn
