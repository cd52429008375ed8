#pragma once

#include <stdexcept>
#include <string>

namespace zemlora {

// A land-unit tables document (or one record of it) that cannot be read: a required field is
// missing or has the wrong type, or a size is not a positive finite number.
class LocationUnitsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace zemlora
