/*
 * Previews a laid-out report page and runs its export as a coroutine. Either button starts
 * exportPdf, which marks the screen busy, waits for the file and then closes the preview or frees
 * its buttons again. The busy flag and the sharing flag together decide which button carries the
 * turning ring. Since the screen can be gone when a wait ends, what follows the wait works from a
 * copy of the shell and touches the screen through a guarded pointer.
 */
#include "ui/reports/a4_report_preview_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_text.h"
#include "terrawick/plugins/share.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/reports/report_page_view.h"
#include "ui/reports/report_pdf_export.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

QIcon progressRing(int angle) {
  // Forty real pixels at a ratio of 2 give a 20-unit drawing area, so the ring stays sharp on
  // dense displays.
  QPixmap pixmap(QSize(20, 20) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree, counter-clockwise. The negated start makes a growing
  // angle turn clockwise, and 270 * 16 leaves a quarter open.
  painter.drawArc(QRectF(2, 2, 16, 16), -angle * 16, 270 * 16);
  return QIcon(pixmap);
}

QString logoPath(const Shell& shell) {
  return shell.context.logoFile();
}

void tellFailure(const Shell& shell, const QString& why) {
  shell.overlays.showSnackBar(AppText::pdfFailedPrefix() + why);
}

void tellSaved(const Shell& shell) {
  shell.overlays.showSnackBar(AppText::pdfSaved(), Theme::color(Theme::Role::SnackBar), 4000);
}

}  // namespace

A4ReportPreviewScreen::A4ReportPreviewScreen(Shell shell, ReportA4Layout layout, QString fileName, QWidget* parent)
    : QWidget(parent), _shell(shell), _layout(std::move(layout)), _fileName(std::move(fileName)) {
  setObjectName(QStringLiteral("a4ReportPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _appBar = new AppBar(QStringLiteral("PDF Preview (A4)"), true, this);
  _appBar->setFixedHeight(70);
  auto* badge = new QLabel;
  badge->setPixmap(Theme::logoBadge(logoPath(_shell), 40));
  _appBar->addLeading(badge);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  _save = _appBar->addAction(QStringLiteral("save"), QStringLiteral("Save PDF"));
  _share = _appBar->addAction(QStringLiteral("share"), QStringLiteral("Share PDF"));
  // The returned task is dropped: the export starts at once and runs on without anyone waiting for
  // it.
  connect(_save, &QToolButton::clicked, this, [this] { exportPdf(false); });
  connect(_share, &QToolButton::clicked, this, [this] { exportPdf(true); });
  column->addWidget(_appBar);

  auto* ground = new QWidget(this);
  ground->setObjectName(QStringLiteral("previewGround"));
  ground->setAttribute(Qt::WA_StyledBackground, true);
  auto* groundLayout = new QVBoxLayout(ground);
  groundLayout->setContentsMargins(12, 12, 12, 12);
  _page = new ReportPageView(_layout, ground);
  groundLayout->addWidget(_page);
  column->addWidget(ground, 1);

  _spin.setInterval(60);
  connect(&_spin, &QTimer::timeout, this, [this] {
    // Twelve steps of 30 degrees make a turn, so at 60 ms a step it takes 720 ms.
    _spinAngle = (_spinAngle + 30) % 360;
    (_isSharing ? _share : _save)->setIcon(progressRing(_spinAngle));
  });
}

void A4ReportPreviewScreen::refreshButtons() {
  _save->setEnabled(!_isExporting);
  _share->setEnabled(!_isExporting);
  // Both plain icons are put back first, which clears any ring before one is drawn on the busy
  // button.
  _save->setIcon(Theme::icon(QStringLiteral("save"), Qt::white, 24));
  _share->setIcon(Theme::icon(QStringLiteral("share"), Qt::white, 24));
  if (_isExporting) {
    (_isSharing ? _share : _save)->setIcon(progressRing(_spinAngle));
    _spin.start();
  } else {
    _spin.stop();
  }
}

QCoro::Task<> A4ReportPreviewScreen::exportPdf(bool share) {
  if (_isExporting) co_return;
  // Set before the first wait, so a second click during the export meets the check above and
  // returns.
  _isExporting = true;
  _isSharing = share;
  refreshButtons();

  // The screen may close while the file is written; the shell outlives it.
  const Shell shell = _shell;
  QPointer<A4ReportPreviewScreen> self(this);

  const ReportPdfFile::Written written = co_await ReportPdfExport::exportToReportFolder(_layout, _fileName);
  if (!written.ok()) {
    // Told through the shell, so the user hears of the failure even if the preview has been
    // closed.
    tellFailure(shell, written.error);
    if (self) {
      self->_isExporting = false;
      self->refreshButtons();
    }
    co_return;
  }
  if (self) {
    // Popping while another screen lies on top would close that one instead, so a covered preview
    // just becomes usable again.
    if (shell.navigator.top() == self) {
      shell.navigator.pop();
    } else {
      self->_isExporting = false;
      self->refreshButtons();
    }
  }
  // From here on the screen may be gone; only the shell copy and the coroutine's own values are
  // used.
  if (!share) {
    tellSaved(shell);
    co_return;
  }
  QStringList files;
  files.append(written.path);
  // The PDF is already written by now, so a failure to share is reported but leaves the file in
  // place.
  try {
    co_await shell.context.plugins().require<terrawick::plugins::Share>().shareFiles(files, QString());
  } catch (const terrawick::plugins::PlatformError& error) {
    tellFailure(shell, error.message());
  } catch (const std::exception& error) {
    tellFailure(shell, QString::fromStdString(error.what()));
  }
}

}  // namespace zemlora
