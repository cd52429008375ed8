#pragma once

#include <functional>

#include <QStackedWidget>

namespace zemlora {

// The application's one stack of screens. The top screen shows; a popped or replaced screen is
// deleted, so late results of its work find it gone (screens guard with QPointer).
class Navigator : public QStackedWidget {
  Q_OBJECT
public:
  using Predicate = std::function<bool(QWidget* screen)>;

  explicit Navigator(QWidget* parent = nullptr);

  void push(QWidget* screen);
  // Removes the top screen; the last one stays (there is nothing below it to show).
  void pop();
  bool canPop() const { return count() > 1; }
  // The new screen takes the place of the top one.
  void replace(QWidget* screen);
  // Pushes `screen`, then removes every screen below it until `keep` holds (a null predicate keeps none).
  void pushAndRemoveUntil(QWidget* screen, const Predicate& keep);
  QWidget* top() const { return count() ? widget(count() - 1) : nullptr; }

signals:
  void topChanged(QWidget* screen);

private:
  void removeScreen(QWidget* screen);
  void showTop();
};

}  // namespace zemlora
