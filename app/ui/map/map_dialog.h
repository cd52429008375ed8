#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/shell/overlay_host.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zemlora {


// The frame the map measurer's dialogs share: a title, the dialog's own rows, and a row of buttons.
// Escape closes it like "Cancel"; it closes itself through the overlay it was shown on.
class MapDialog : public QWidget {
  Q_OBJECT
public:
  explicit MapDialog(const QString& title, QWidget* parent = nullptr);

  // Lays the dialog over the screens. Dialogs that change stored data stay on an outside click.
  OverlayEntry* showOn(OverlayHost& overlays, bool dismissOnOutsideTap);
  void close();
  bool isOpen() const { return _entry != nullptr; }

  QLabel* title() const { return _title; }

signals:
  void closed();

protected:
  QVBoxLayout* body() const { return _body; }
  // A button of the bottom row: "filled" is the brand-coloured main action, "danger" the red one.
  enum class Look { Plain, Filled, Danger };
  QPushButton* addButton(const QString& text, Look look);
  QHBoxLayout* buttonRow() const { return _buttons; }

private:
  QLabel* _title;
  QVBoxLayout* _body;
  QHBoxLayout* _buttons;
  QPointer<OverlayEntry> _entry;
};

}  // namespace zemlora
