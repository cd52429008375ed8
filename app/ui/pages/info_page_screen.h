#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "core/app/app_text.h"
#include "ui/shell/shell.h"

class QScrollArea;

namespace zemlora {

class AppBar;

// The look the About, Privacy Policy and Terms & Conditions pages share: the brand app bar, then a
// list at most 950 wide, centred: a header card on the brand gradient, the introduction, the cards,
// the closing card and a footer line. It follows the language switch, rebuilding its texts.
class InfoPageScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMaxContentWidth = 950;

  struct Look {
    std::function<AppText::InfoPage(Language)> texts;
    QString headerImage;       // a picture file for the header; empty: `headerIcon`
    QString headerIcon;        // an icon name
    QStringList cardIcons;     // one per card, in order
    QString closingIcon;
    bool closingIconBeside = false;  // beside the closing title, else above it
  };

  InfoPageScreen(Shell shell, Look look, QWidget* parent = nullptr);

  QWidget* contentColumn() const { return _column; }

private:
  void rebuild();
  QWidget* headerCard(const AppText::InfoPage& page);
  QWidget* card(const QString& icon, const AppText::InfoBlock& block, bool closing);

  Shell _shell;
  Look _look;
  AppBar* _bar;
  QScrollArea* _scroll;
  QWidget* _column = nullptr;
};

}  // namespace zemlora
