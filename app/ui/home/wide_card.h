#pragma once

#include <QLabel>
#include <QWidget>

namespace zemlora {

// A full-width card of the home screen: icon, title over subtitle, and a forward arrow.
class WideCard : public QWidget {
  Q_OBJECT
public:
  WideCard(const QString& iconName, bool filled, QWidget* parent = nullptr);
  void setTexts(const QString& title, const QString& subtitle);

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool _filled;
  QLabel* _title;
  QLabel* _subtitle;
};

}  // namespace zemlora
