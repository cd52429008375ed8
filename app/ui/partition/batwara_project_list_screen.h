#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "core/partition/batwara_project.h"
#include "ui/shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zemlora {

class BatwaraProjectCard;
class BatwaraProjectListState;
class OverlayEntry;

// The saved partition projects, pinned first and newest first: open one, rename it, pin it, or
// delete it with 7 seconds to undo.
class BatwaraProjectListScreen : public QWidget {
  Q_OBJECT
public:
  explicit BatwaraProjectListScreen(Shell shell, QWidget* parent = nullptr);

  BatwaraProjectListState& state() const { return *_state; }
  QList<BatwaraProjectCard*> cards() const;
  bool isShowingEmpty() const;
  bool isShowingLoading() const;
  QLabel* skippedNotice() const { return _skippedNotice; }
  // The open rename or delete dialog's content, else null.
  QWidget* openDialog() const { return _dialogContent; }

  void open(const std::shared_ptr<BatwaraProject>& project);
  void askRename(const std::shared_ptr<BatwaraProject>& project);
  void askDelete(const std::shared_ptr<BatwaraProject>& project);
  // The deletion once confirmed: the card goes, the undo banner comes.
  void deleteConfirmed(const std::shared_ptr<BatwaraProject>& project);

private:
  void showState();
  QWidget* dialogFrame(const QString& title, QWidget* icon, QPushButton* cancel, QPushButton* confirm,
                       QWidget* middle);
  void closeDialog();

  Shell _shell;
  BatwaraProjectListState* _state;
  QStackedWidget* _pages;
  QWidget* _loading;
  QWidget* _empty;
  QWidget* _listPage;
  QVBoxLayout* _cardsLayout;
  QLabel* _skippedNotice;
  QPointer<OverlayEntry> _dialog;
  QPointer<QWidget> _dialogContent;
  QString _focusId;  // the card to give the focus back to after a rebuild
};

}  // namespace zemlora
