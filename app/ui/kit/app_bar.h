#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;

namespace zemlora {

// A screen's title bar on the brand colour, with an optional back arrow and actions at the right.
class AppBar : public QWidget {
  Q_OBJECT
public:
  explicit AppBar(const QString& title, bool showBack, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QToolButton* addAction(const QString& iconName, const QString& accessibleName);
  // Puts `widget` just before the title (after the back arrow).
  void addLeading(QWidget* widget);
  QToolButton* backButton() const { return _back; }
  // The application's logo on its white disc, before the title.
  QLabel* addLogo(const QString& logoPath);
  QLabel* logo() const { return _logo; }

signals:
  void backRequested();

private:
  QToolButton* _back = nullptr;
  QLabel* _title;
  QLabel* _logo = nullptr;
  QHBoxLayout* _layout;
};

}  // namespace zemlora
