#pragma once

#include <QFrame>
#include <QStringList>

namespace zemlora {

// A small white, rounded, raised menu of text entries, one per line.
class PopupMenu : public QFrame {
  Q_OBJECT
public:
  PopupMenu(const QStringList& entries, int width, QWidget* parent);

signals:
  void chosen(const QString& entry);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zemlora
