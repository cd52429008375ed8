#pragma once

#include <QColor>
#include <QWidget>

namespace zemlora {

// A message dialog: an icon on a tinted circle, a heading in the brand colour, the message, and a
// full-width "OK" that closes it (emits `okPressed`; the overlay that shows it closes on that).
class NoticeDialog : public QWidget {
  Q_OBJECT
public:
  NoticeDialog(const QString& title, const QString& message, const QString& iconName, const QColor& accentColor,
               double tintOpacity, QWidget* parent = nullptr);

signals:
  void okPressed();
};

// The plain alert: a title, a text and one "OK" text button at the right.
class AlertDialog : public QWidget {
  Q_OBJECT
public:
  AlertDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

signals:
  void okPressed();
};

}  // namespace zemlora
