#pragma once

#include "quarn/key.h"
#include "quarn/value.h"

namespace zemlora::quarn {

// One change of a box: the key and its new value, or none when the key was removed.
struct BoxEvent {
  Key key;
  Value value;
  bool deleted = false;
  friend bool operator==(const BoxEvent& a, const BoxEvent& b) { return a.key == b.key && a.value == b.value; }
};

}  // namespace zemlora::quarn
