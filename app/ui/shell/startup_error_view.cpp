/*
 * Shows why the start failed and turns both ways out into QCoreApplication::exit(kExitCode). The
 * button calls it directly, while closing the window is caught by an event filter that showEvent()
 * installs. exit() acts on a running event loop, so the view has to be shown under one.
 */
#include "ui/shell/startup_error_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

StartupErrorView::StartupErrorView(const QString& reason, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("startupErrorView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 32, 32, 32);
  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(QStringLiteral("error_outline"), Theme::color(Theme::Role::Error), 56).pixmap(56, 56));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(tr("Zemlora could not start"), this);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  title->setFont(font);
  auto* message = new QLabel(reason, this);
  message->setObjectName(QStringLiteral("startupErrorReason"));
  message->setAccessibleName(reason);
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* close = new QPushButton(tr("Close Zemlora"), this);
  close->setObjectName(QStringLiteral("closeZemlora"));
  close->setDefault(true);
  close->setAccessibleName(close->text());
  connect(close, &QPushButton::clicked, [] { QCoreApplication::exit(kExitCode); });

  // One part of the spare height goes above and two below: of 300 px, 100 and 200.
  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addWidget(title);
  layout->addSpacing(8);
  layout->addWidget(message);
  layout->addSpacing(16);
  layout->addWidget(close, 0, Qt::AlignCenter);
  layout->addStretch(2);
}

void StartupErrorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Done on show because the view may join its window after construction. The flag keeps it to one
  // installation, and a view that is its own window gets no filter.
  if (!_watchingWindow && window() != this) {
    window()->installEventFilter(this);
    _watchingWindow = true;
  }
}

bool StartupErrorView::eventFilter(QObject* watched, QEvent* event) {
  // Closing the window after a failed start ends the program with the failure's code.
  if (watched == window() && event->type() == QEvent::Close) {
    // Ignoring the event and returning true stop the normal close, which could otherwise end the
    // program through Qt's last-window rule with code 0.
    event->ignore();
    QCoreApplication::exit(kExitCode);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
