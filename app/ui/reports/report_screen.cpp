#include "ui/reports/report_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "ui/kit/section_card.h"
#include "ui/kit/app_bar.h"
#include "ui/shell/navigator.h"
#include "ui/kit/theme.h"

namespace zemlora {

ReportScreen::ReportScreen(Shell shell, QStringList calculationLines, QString totalArea, QString rakba, QWidget* parent)
    : QWidget(parent),
      _shell(shell),
      _calculationLines(std::move(calculationLines)),
      _totalArea(std::move(totalArea)),
      _rakba(std::move(rakba)) {
  setObjectName(QStringLiteral("reportScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new AppBar(QString(), true, this);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(_appBar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("reportPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 24);
  auto* column = new QWidget(page);
  column->setMaximumWidth(900);
  auto* cards = new QVBoxLayout(column);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(14);
  row->addWidget(column, 1);

  _details = new SectionCard(QString(), column);
  for (const QString& line : _calculationLines) {
    auto* label = new QLabel(line, _details);
    label->setObjectName(QStringLiteral("calculationLine"));
    label->setAccessibleName(line);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _details->body()->addWidget(label);
  }
  _total = new QLabel(_details);
  _total->setObjectName(QStringLiteral("reportTotal"));
  _total->setWordWrap(true);
  _total->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = _total->font();
  font.setWeight(QFont::Bold);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  _total->setFont(font);
  _details->body()->addSpacing(6);
  _details->body()->addWidget(_total);
  cards->addWidget(_details);

  // Said plainly instead of offering a button that cannot work yet.
  auto* notice = new QFrame(column);
  notice->setObjectName(QStringLiteral("pdfNotice"));
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->setContentsMargins(14, 12, 14, 12);
  auto* icon = new QLabel(notice);
  icon->setPixmap(Theme::icon(QStringLiteral("construction"), Theme::color(Theme::Role::WarningIcon), 22).pixmap(22, 22));
  _notBuilt = new QLabel(notice);
  _notBuilt->setObjectName(QStringLiteral("pdfNotBuilt"));
  _notBuilt->setWordWrap(true);
  noticeRow->addWidget(icon, 0, Qt::AlignTop);
  noticeRow->addWidget(_notBuilt, 1);
  cards->addWidget(notice);
  cards->addStretch(1);
  scroll->setWidget(page);
  layout->addWidget(scroll, 1);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &ReportScreen::retranslate);
  retranslate();
}

QString ReportScreen::totalText() const { return _total->text(); }

void ReportScreen::retranslate() {
  const Language language = _shell.context.language().language();
  _appBar->setTitle(AppText::landReport(language));
  _details->setTitle(AppText::calculationDetails(language));
  _total->setText(AppText::totalArea(language) + QStringLiteral(": ") +
                  _totalArea);
  _total->setAccessibleName(_total->text());
  _notBuilt->setText(AppText::pdfNotBuilt(language));
  _notBuilt->setAccessibleName(_notBuilt->text());
}

}  // namespace zemlora
