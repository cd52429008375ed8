#pragma once

#include <windows.h>

#include <QPointer>

class QWindow;

namespace terrawick::engine {

class EngineView;

// The engine's view as a Win32 child window: a plain container window that the host adopts as its
// child, with the Qt view inside it. Qt sees the container as a foreign parent window, so the view
// moves, paints and takes input inside the host's window.
class NativeViewHost {
public:
  explicit NativeViewHost(EngineView* view, int width, int height);
  ~NativeViewHost();
  NativeViewHost(const NativeViewHost&) = delete;
  NativeViewHost& operator=(const NativeViewHost&) = delete;

  HWND container() const { return _container; }
  // The host's top-level window once it has adopted the container; nullptr before.
  HWND topLevel() const;

private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void fitView();

  HWND _container = nullptr;
  QWindow* _foreign = nullptr;
  QPointer<EngineView> _view;
};

}  // namespace terrawick::engine
