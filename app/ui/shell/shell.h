#pragma once

namespace zemlora {

class AppContext;
class Navigator;
class OverlayHost;

// What every screen is given: the shared context, the navigator and the overlay layer.
struct Shell {
  AppContext& context;
  Navigator& navigator;
  OverlayHost& overlays;
};

}  // namespace zemlora
