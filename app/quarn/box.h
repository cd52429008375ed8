#pragma once

// The box store's public face: the registry, boxes, values and change events.
#include "quarn/box_event.h"
#include "quarn/box_impl.h"
#include "quarn/box_listenable.h"
#include "quarn/quarn_error.h"
#include "quarn/quarn_impl.h"
#include "quarn/quarn_list_impl.h"
#include "quarn/value.h"
#include "quarn/value_map.h"

namespace zemlora::quarn {

using Box = BoxImpl;

}  // namespace zemlora::quarn
