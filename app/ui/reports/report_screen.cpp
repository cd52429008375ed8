/*
 * Collects the land details for a report and leads from the form to the A4 preview. The
 * constructor builds the scrolling form without its translatable texts; retranslate() fills them
 * in, first at the end of construction and again at each language change. Export goes through
 * askFileName, which opens the name dialog, to saveAndSharePdf, which pushes a preview built from
 * what the fields hold at that moment. Calculation lines and total arrive as finished strings and
 * stay as given, whatever the language.
 */
#include "ui/reports/report_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/reports/a4_report_preview_screen.h"
#include "ui/reports/export_pdf_dialog.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

using Text = QString (*)(Language);
// The fields' hints and the section titles, in their order on the form.
constexpr Text kHints[] = {AppText::reportLandName,    AppText::reportMauja,        AppText::reportOwnerName,
                           AppText::reportKhataNumber, AppText::reportKhesraNumber, AppText::reportNorth,
                           AppText::reportSouth,       AppText::reportEast,         AppText::reportWest};
// Indexed in step with _sections: entry i titles the section the constructor places as
// _sections[i], so a change of order here needs the same change there.
constexpr Text kSections[] = {AppText::reportLandDetails, AppText::reportBoundary, AppText::calculationDetails,
                              AppText::plotDiagram};

QLabel* sectionTitle(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("reportSection"));
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The rakba is not shown on the form; it is kept for pageLayout() and the accessor.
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
  // Lets the page follow the viewport's width, so the wrapped labels reflow instead of scrolling
  // sideways; the column inside stops growing at 900.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("reportPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 24);
  auto* column = new QWidget(page);
  column->setMaximumWidth(900);
  auto* form = new QVBoxLayout(column);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(10);
  row->addWidget(column, 1);

  // Adds the fields of the half-open range [from, to), using the Field enum's numbers as indexes.
  // The call with 0 and 5 makes LandName to KhesraNumber, the one with 5 and 9 North to West.
  // kHints and the enum must keep the same order, or a field gets another field's hint. Creating
  // the fields from top to bottom also gives the Tab key that order.
  const auto addFields = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      auto* edit = new QLineEdit(column);
      edit->setObjectName(QStringLiteral("reportField"));
      _fields[static_cast<size_t>(i)] = edit;
      form->addWidget(edit);
    }
  };
  for (size_t i = 0; i < _sections.size(); ++i) _sections[i] = sectionTitle(column);

  form->addWidget(_sections[0]);
  addFields(0, 5);
  form->addSpacing(10);
  form->addWidget(_sections[1]);
  addFields(5, 9);
  form->addSpacing(10);
  form->addWidget(_sections[2]);
  for (const QString& line : _calculationLines) {
    auto* label = new QLabel(line, column);
    label->setObjectName(QStringLiteral("calculationLine"));
    label->setAccessibleName(line);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addWidget(label);
  }

  auto* totalCard = new QFrame(column);
  totalCard->setObjectName(QStringLiteral("reportTotalCard"));
  auto* totalRow = new QHBoxLayout(totalCard);
  totalRow->setContentsMargins(14, 12, 14, 12);
  auto* icon = new QLabel(totalCard);
  icon->setPixmap(Theme::icon(QStringLiteral("summarize"), Theme::color(Theme::Role::ReportHeading), 24).pixmap(24, 24));
  _total = new QLabel(totalCard);
  _total->setObjectName(QStringLiteral("reportTotal"));
  _total->setWordWrap(true);
  _total->setTextInteractionFlags(Qt::TextSelectableByMouse);
  totalRow->addWidget(icon, 0, Qt::AlignTop);
  totalRow->addWidget(_total, 1);
  form->addWidget(totalCard);

  form->addSpacing(10);
  form->addWidget(_sections[3]);
  auto* box = new QFrame(column);
  box->setObjectName(QStringLiteral("plotPlaceholder"));
  box->setFixedHeight(220);
  auto* boxLayout = new QVBoxLayout(box);
  _placeholder = new QLabel(box);
  _placeholder->setObjectName(QStringLiteral("plotPlaceholderText"));
  _placeholder->setAlignment(Qt::AlignCenter);
  boxLayout->addWidget(_placeholder);
  form->addWidget(box);

  form->addSpacing(10);
  _export = new QPushButton(column);
  _export->setObjectName(QStringLiteral("exportPdfButton"));
  _export->setIcon(Theme::icon(QStringLiteral("picture_as_pdf"), Qt::white, 22));
  _export->setIconSize(QSize(22, 22));
  _export->setCursor(Qt::PointingHandCursor);
  connect(_export, &QPushButton::clicked, this, &ReportScreen::askFileName);
  form->addWidget(_export);
  // Takes up spare height, so a short form stays packed at the top.
  form->addStretch(1);
  // The page goes in once its layout is in place: QScrollArea does not show a widget whose layout
  // is added later. The scroll area also takes ownership, which is why the page was created
  // without a parent.
  scroll->setWidget(page);
  layout->addWidget(scroll, 1);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &ReportScreen::retranslate);
  // Has to come last, since it writes through _total, _placeholder and _export, which have no
  // value until the code above sets them.
  retranslate();
}

QString ReportScreen::totalText() const { return _total->text(); }

void ReportScreen::retranslate() {
  const Language language = _shell.context.language().language();
  _appBar->setTitle(AppText::landReport(language));
  for (size_t i = 0; i < _sections.size(); ++i) {
    _sections[i]->setText(kSections[i](language));
    _sections[i]->setAccessibleName(_sections[i]->text());
  }
  // Only hints change: typed texts and focus stay.
  for (size_t i = 0; i < _fields.size(); ++i) {
    _fields[i]->setPlaceholderText(kHints[i](language));
    _fields[i]->setAccessibleName(kHints[i](language));
  }
  // Only the label in front of the colon is translated; the amount is the string passed to the
  // constructor.
  _total->setText(AppText::totalArea(language) + QStringLiteral(": ") + _totalArea);
  _total->setAccessibleName(_total->text());
  _placeholder->setText(AppText::plotDiagramPlaceholder(language));
  _placeholder->setAccessibleName(_placeholder->text());
  _export->setText(AppText::exportPdf(language));
  _export->setAccessibleName(_export->text());
}

ReportA4Layout ReportScreen::pageLayout() const {
  const auto text = [this](Field f) { return field(f)->text(); };
  // The values are matched by position, not by name. All are strings, so two swapped entries would
  // still compile and print, say, the north neighbour as the south one.
  const ReportFormFields fields{text(Field::LandName),     text(Field::Mauja), text(Field::OwnerName),
                                text(Field::KhataNumber),  text(Field::KhesraNumber),
                                text(Field::North),        text(Field::South), text(Field::East),
                                text(Field::West)};
  return ReportA4Layout::fromForm(fields, _calculationLines, _totalArea, _rakba, _shell.context.language().language());
}

void ReportScreen::askFileName() {
  auto* dialog = new ExportPdfDialog;
  // A file-name dialog: a click outside closes it without effect.
  QPointer<OverlayEntry> entry = _shell.overlays.showDialog(dialog, true);
  // The dialog may already have been closed by other means; the QPointer then reads as null and
  // close() is skipped. The entry is captured by value because this function has returned by the
  // time a name is accepted.
  connect(dialog, &ExportPdfDialog::accepted, this, [this, entry](const QString& name) {
    if (entry) entry->close();
    saveAndSharePdf(name);
  });
  dialog->focusField();
}

// Reads the fields anew at each call, so exporting again after an edit opens a preview with the
// new texts, while a preview opened earlier keeps the layout it was given.
void ReportScreen::saveAndSharePdf(const QString& fileName) {
  _shell.navigator.push(new A4ReportPreviewScreen(_shell, pageLayout(), fileName));
}

}  // namespace zemlora
