#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zemlora {

class GlobalAreaUnitProvider;

// The home screen's card of the chosen country, state and units. A thin progress bar until the
// land-unit tables are loaded; it follows every change of the provider.
class LocationCard : public QWidget {
  Q_OBJECT
public:
  explicit LocationCard(GlobalAreaUnitProvider& provider, QWidget* parent = nullptr);
  void refresh();

signals:
  void changeRequested();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  GlobalAreaUnitProvider& _provider;
  QProgressBar* _progress;
  QWidget* _card;
  QLabel* _place;
  QLabel* _units;
  QPushButton* _change;
};

}  // namespace zemlora
