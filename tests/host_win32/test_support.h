#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

// Runs the thread's messages until the condition holds or the time is up; the condition's last value.
inline bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(5);
  }
}

inline void pumpFor(std::chrono::milliseconds time) {
  pumpUntil([] { return false; }, time);
}

inline RECT windowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// A window's rectangle in its parent's client coordinates.
inline RECT rectInParent(HWND window) {
  RECT rect = windowRect(window);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}
