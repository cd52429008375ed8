#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QListView;
class QStackedWidget;
class QToolButton;

namespace zemlora {

class AppBar;
class HistoryCardDelegate;
class HistoryListModel;

// Every saved calculation, newest first, one card each in a lazily laid out list; the app bar's
// delete button clears the whole history.
class HistoryScreen : public QWidget {
  Q_OBJECT
public:
  explicit HistoryScreen(Shell shell, QWidget* parent = nullptr);

  HistoryListModel* model() const { return _model; }
  QListView* list() const { return _list; }
  QToolButton* clearButton() const { return _clear; }
  QLabel* emptyLabel() const { return _empty; }
  QLabel* skippedLabel() const { return _skippedNote; }
  // Empty-state text shown instead of the list.
  bool showsEmptyState() const;

  void reload();
  void clear();

private:
  void retranslate();

  Shell _shell;
  AppBar* _appBar;
  QToolButton* _clear;
  HistoryListModel* _model;
  HistoryCardDelegate* _delegate;
  QListView* _list;
  QLabel* _empty;
  QLabel* _skippedNote;
  QStackedWidget* _stack;
  int _skipped = 0;
};

}  // namespace zemlora
