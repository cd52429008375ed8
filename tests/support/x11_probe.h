/*
 * Speaks to the X server over one display connection, so that a test can watch and close a window
 * of another process. waitForWindow polls find, which compares the title of the root's children,
 * and the window it returns can go on to requestClose. The X11 object owns the connection, so it
 * must outlive these calls.
 */
#pragma once

// Finds and drives top-level windows on the X server of DISPLAY, as a user (or window manager) would.
// Include after Qt and GoogleTest headers: Xlib defines macros (Status, Bool, None) that clash with Qt.

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zemlora::test {

class X11 {
public:
  X11() : _display(XOpenDisplay(nullptr)) {}
  ~X11() {
    if (_display) XCloseDisplay(_display);
  }
  // Null when no X server could be reached; check it before the other methods, which hand it
  // straight to Xlib.
  Display* display() const { return _display; }

  QString title(Window w) const {
    Atom utf8 = XInternAtom(_display, "UTF8_STRING", False);
    Atom netName = XInternAtom(_display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    QString result;
    if (XGetWindowProperty(_display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
      result = QString::fromUtf8(reinterpret_cast<char*>(data), static_cast<qsizetype>(count));
      XFree(data);
    }
    return result;
  }

  // The viewable top-level window titled `name` other than `except`, or 0.
  Window find(const QString& name, Window except = 0) const {
    Window root = DefaultRootWindow(_display), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Looks at direct children of the root, not at windows nested deeper.
    if (!XQueryTree(_display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(_display, children[i], &attributes) && attributes.map_state == IsViewable &&
          children[i] != except && title(children[i]) == name)
        found = children[i];
    }
    if (children) XFree(children);
    return found;
  }

  void requestClose(Window w) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(_display, w, False, NoEventMask, &event);
    // Xlib buffers requests, so without the flush the message could stay unsent while the caller
    // waits.
    XFlush(_display);
  }

private:
  Display* _display;
};

// The program must already be Running on entry, not just Starting, or 0 comes back without a look.
// Also gives 0 after 30 seconds.
inline Window waitForWindow(const X11& x, QProcess& program, Window except = 0) {
  Window window = 0;
  QDeadlineTimer deadline(30000);
  while (!window && !deadline.hasExpired() && program.state() == QProcess::Running) {
    window = x.find(QStringLiteral("Zemlora"), except);
    if (!window) QThread::msleep(50);
  }
  return window;
}

}  // namespace zemlora::test
