#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QTimer;
class QVariantAnimation;

namespace zemlora {

class CalculatorState;

// The calculator keypad: a header, the display (finished lines above the current one) and five
// rows of round keys. It shows the shared CalculatorState and forwards every key to it, so any
// number of keypads stay in step. Works by pointer and, unless built pointer-only, by keyboard.
class CalculatorSheet : public QWidget {
  Q_OBJECT
public:
  enum class Housing {
    BottomSheet,  // back arrow in the header; 80 % of the window's height
    Docked,       // calculator icon in the header; fills its panel
  };
  enum class Input {
    KeyboardAndPointer,  // takes the keyboard focus when shown and on a click
    PointerOnly,         // never takes the focus, so the host screen's own fields keep it
  };

  CalculatorSheet(CalculatorState& state, Housing housing, Input input = Input::KeyboardAndPointer,
                  QWidget* parent = nullptr);

  bool isEmbedded() const { return _housing == Housing::Docked; }
  // True while the keypad's keys answer the keyboard (it or a child holds the focus).
  bool holdsKeyboardFocus() const;
  bool caretOn() const { return _caretOn; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // The back arrow, Escape or a downward drag of the header in the bottom sheet.
  void closeRequested();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildHeader();
  QWidget* buildDisplay();
  QWidget* buildKeys();
  void refresh();
  void refreshFocus();
  void blink();
  void watchWindow();

  CalculatorState& _state;
  Housing _housing;
  Input _input;
  bool _caretOn = true;
  QWidget* _header = nullptr;
  QLabel* _history = nullptr;
  QScrollArea* _historyScroll = nullptr;
  QWidget* _currentFrame = nullptr;
  QLabel* _current = nullptr;
  QWidget* _caret = nullptr;
  QVariantAnimation* _caretFade = nullptr;
  QAbstractButton* _clearKey = nullptr;
  QTimer* _blinkTimer = nullptr;
  QWidget* _watchedWindow = nullptr;
  int _headerDragStartY = -1;
};

}  // namespace zemlora
