/*
 * Shows a report page, lets its plots and texts be edited, and turns it into a PDF. The
 * constructor gives the page view references to _input and _state; the view's signals open the
 * colour picker or the text editor, whose results go into _state before changed() has the view
 * repaint. Dialogs pass through showDialog(), so a new one replaces the last, while the menu is a
 * separate layer. exportPdf() is a coroutine that holds _generating true while the file is
 * written, and the picker, the editor and the file-name dialog do not open during that time.
 */
#include "ui/reports/advance_report_screen.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/reports/advance_report_file.h"
#include "core/reports/land_record_form.h"
#include "terrawick/plugins/share.h"
#include "terrawick/plugins/window_manager.h"
#include "ui/keypad/calculator_host.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/theme.h"
#include "ui/reports/advance_report_export.h"
#include "ui/reports/advance_report_page_view.h"
#include "ui/reports/generating_veil.h"
#include "ui/reports/plot_color_picker.h"
#include "ui/reports/report_file_name_dialog.h"
#include "ui/reports/report_text_editor.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

// Used both for the snack bar and for the timer that blocks a repeat, so the block ends about when
// the message does.
constexpr int kWarningMs = 4000;
constexpr int kMenuTop = 70;

// Runs on after the page is gone; a window that cannot be reached keeps its size limit.
QCoro::Task<> restoreWindowLimit(terrawick::plugins::WindowManager* windows) {
  try {
    co_await windows->setMinimumSize(LandRecordForm::kUsualMinimumSize);
  } catch (const std::exception&) {
  }
}

QToolButton* menuEntry(const QString& icon, const QString& label, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("reportMenuEntry"));
  button->setIcon(Theme::icon(icon, Theme::brand(), 26));
  button->setIconSize(QSize(26, 26));
  button->setText(label);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAccessibleName(label);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumWidth(80);
  EnterKeyPress::install(button);
  return button;
}

QString failureText(const QString& why) { return QStringLiteral("The PDF could not be made: ") + why; }
QString shareFailureText(const QString& why) {
  return QStringLiteral("The PDF was saved in Downloads but could not be shown: ") + why;
}

}  // namespace

// _state is built from _input and not from the parameter, which has been moved from by then. This
// relies on _input being declared before _state in the class, since members are initialised in
// that order.
AdvanceReportScreen::AdvanceReportScreen(Shell shell, AdvanceReportInput input, QWidget* parent)
    : QWidget(parent), _shell(shell), _input(std::move(input)), _state(_input.plots, _input.scaleFactor) {
  setObjectName(QStringLiteral("advanceReport"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const bool empty = _input.plots.isEmpty();
  _appBar = new AppBar(empty ? QStringLiteral("Report Preview")
                             : (_input.isHindi ? QStringLiteral("ज़ेमलोरा रिपोर्ट") : QStringLiteral("Zemlora Report")),
                       true, this);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(_appBar);
  if (empty) {
    auto* none = new QLabel(QStringLiteral("No plot data"), this);
    none->setAlignment(Qt::AlignCenter);
    none->setAccessibleName(none->text());
    layout->addWidget(none, 1);
    // From here _page, _menuButton and _veil stay null, which is why changed(), showMenu() and
    // exportPdf() test _page first.
    return;
  }
  _appBar->addLogo(_shell.context.logoFile());
  _menuButton = _appBar->addAction(QStringLiteral("more_vert"), QStringLiteral("Menu"));
  connect(_menuButton, &QToolButton::clicked, this, &AdvanceReportScreen::showMenu);

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("previewGround"));
  body->setAttribute(Qt::WA_StyledBackground, true);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 5, 0, 0);
  _page = new AdvanceReportPageView(_input, _state, body);
  bodyLayout->addWidget(_page, 1);
  connect(_page, &AdvanceReportPageView::plotTapped, this, &AdvanceReportScreen::showColorPicker);
  connect(_page, &AdvanceReportPageView::textTapped, this, [this](int index) { showTextEditor(index); });
  // A child of the body and not of the whole screen, so the app bar stays uncovered and its menu
  // can still be opened during an export. The _generating tests in the methods behind the menu
  // entries are what hold those actions back.
  _veil = new GeneratingVeil(body);

  // Docked on wide windows, no calculator otherwise; the keypad must not take the page's keys.
  CalculatorHost::Options options;
  options.placement = CalculatorHost::Placement::DockWhenWide;
  options.panelInput = CalculatorSheet::Input::PointerOnly;
  layout->addWidget(new CalculatorHost(body, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                                       _shell.overlays, options, this),
                    1);

  // Started by warnDetailsExist(); one timeout lets the warning be shown again.
  _detailsWarning.setSingleShot(true);
  _detailsWarning.setInterval(kWarningMs);
  connect(&_detailsWarning, &QTimer::timeout, this, [this] { _detailsWarningShown = false; });
  setFocusProxy(_menuButton);
}

AdvanceReportScreen::~AdvanceReportScreen() {
  // The menu layer is created on the window and the dialog is opened through the shell's overlays,
  // so both are closed here by hand. Their buttons would otherwise stay on screen with nothing
  // behind them. Both are QPointers, so one that has already been destroyed reads as null.
  if (_menuLayer) _menuLayer->dismiss();
  if (_dialog) _dialog->close();
  // The task is not awaited, as a destructor cannot wait. The coroutine gets the plugin pointer
  // and nothing of this object, so it does not depend on the page once it is running.
  if (auto* windows = _shell.context.plugins().get<terrawick::plugins::WindowManager>()) restoreWindowLimit(windows);
}

void AdvanceReportScreen::changed() {
  if (_page) _page->refresh();
}

OverlayEntry* AdvanceReportScreen::showDialog(QWidget* content, bool dismissOnOutsideTap) {
  // Closing first keeps _dialog pointing at the one dialog this page has open. It also lets one
  // dialog lead to another, as when the editor gives way to the delete question.
  closeDialog();
  _dialog = _shell.overlays.showDialog(content, dismissOnOutsideTap);
  return _dialog;
}

void AdvanceReportScreen::closeDialog() {
  if (_dialog) _dialog->close();
  _dialog = nullptr;
}

void AdvanceReportScreen::showMenu() {
  // The second test keeps a repeated click from stacking menus. The pointer becomes null by itself
  // when the layer is destroyed, so the menu can be opened again after that.
  if (!_page || _menuLayer) return;
  _menuLayer = new PopupLayer(window());
  auto* panel = new QFrame(_menuLayer);
  panel->setObjectName(QStringLiteral("reportMenu"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(18);
  QToolButton* edit = menuEntry(QStringLiteral("edit"), QStringLiteral("Edit"), panel);
  QToolButton* save = menuEntry(QStringLiteral("picture_as_pdf"), QStringLiteral("Save"), panel);
  QToolButton* share = menuEntry(QStringLiteral("share"), QStringLiteral("Share"), panel);
  for (QToolButton* entry : {edit, save, share}) row->addWidget(entry);
  // The panel needs its final size before it is centred: in a layer 1000 wide, a panel 300 wide
  // goes to x = (1000 - 300) / 2 = 350.
  panel->adjustSize();
  panel->move((_menuLayer->width() - panel->width()) / 2, kMenuTop);
  panel->show();
  edit->setFocus();
  // Wraps a menu action so that the menu is dismissed and forgotten before the action runs. The
  // dialog that the action opens then does not have to compete with the menu layer.
  const auto choose = [this](auto action) {
    return [this, action] {
      if (_menuLayer) _menuLayer->dismiss();
      _menuLayer = nullptr;
      action();
    };
  };
  connect(edit, &QToolButton::clicked, this, choose([this] { showTextEditor(std::nullopt); }));
  connect(save, &QToolButton::clicked, this, choose([this] { askFileName(false); }));
  connect(share, &QToolButton::clicked, this, choose([this] { askFileName(true); }));
}

void AdvanceReportScreen::showColorPicker(int plot) {
  // Plot numbers index the state's list, so with 3 plots only 0 to 2 pass.
  if (plot < 0 || plot >= _state.plots().size() || _generating) return;
  const auto found = _state.plotColors().find(plot);
  // An empty optional stands for a plot without a colour, which keeps that case apart from every
  // real colour value, 0 included.
  const std::optional<quint32> current =
      found == _state.plotColors().end() ? std::nullopt : std::optional<quint32>(found->second);
  auto* picker = new PlotColorPicker(current, _state.hasDetailsText(plot));
  showDialog(picker, true);
  connect(picker, &PlotColorPicker::colorChosen, this, [this, plot](std::optional<quint32> colour) {
    _state.setPlotColor(plot, colour);
    closeDialog();
    changed();
  });
  connect(picker, &PlotColorPicker::fillDetailsRequested, this, [this, plot] {
    // Asked again at the moment of the press. When details exist, the picker stays open under the
    // warning; otherwise it closes before the new details are drawn.
    if (_state.hasDetailsText(plot)) return warnDetailsExist();
    closeDialog();
    _state.generatePlotDetails(plot);
    changed();
  });
  // Focus goes to the no-colour button first and moves on if a swatch is marked as chosen. The
  // mark is found by the end of the swatch's accessible name, so changing that wording in the
  // picker would leave the focus here.
  picker->noColorButton()->setFocus();
  for (QToolButton* swatch : picker->swatches())
    if (swatch->accessibleName().endsWith(QStringLiteral("(chosen)"))) swatch->setFocus();
}

void AdvanceReportScreen::warnDetailsExist() {
  // Once however often it is pressed while the message shows.
  if (_detailsWarningShown) return;
  // The flag stays set until the timer fires: a press at 0 ms shows the message, one at 1500 ms is
  // ignored, and one after 4000 ms shows it again.
  _detailsWarningShown = true;
  _shell.overlays.showSnackBar(QStringLiteral("You have already added details for this plot"),
                               Theme::color(Theme::Role::Danger), kWarningMs);
  _detailsWarning.start();
}

void AdvanceReportScreen::showTextEditor(std::optional<int> index) {
  if (_generating) return;
  if (index && (*index < 0 || *index >= int(_state.textItems().size()))) return;
  // The editor is given a copy of the item, so nothing typed reaches _state until applyText() is
  // called. An empty index gives an empty item, which means a new text.
  const std::optional<CustomTextItem> item =
      index ? std::optional<CustomTextItem>(_state.textItems()[size_t(*index)]) : std::nullopt;
  auto* editor = new ReportTextEditor(item);
  showDialog(editor, true);
  connect(editor, &ReportTextEditor::applied, this, [this, index](const AdvanceReportState::TextLook& look) {
    if (!_state.applyText(index, look)) return;  // a blank text: the dialog stays
    closeDialog();
    changed();
  });
  connect(editor, &ReportTextEditor::cancelled, this, [this] {
    closeDialog();
  });
  // For a new text the index is empty, so removing it just closes the editor. An existing text
  // still has to pass the delete question.
  connect(editor, &ReportTextEditor::removeRequested, this, [this, index] {
    closeDialog();
    if (index) confirmDelete(*index);
  });
  editor->focusFirst();
}

// _state is left alone until "Delete" is pressed. The index is not tested here: showTextEditor()
// has already checked it before the editor can ask for a removal.
void AdvanceReportScreen::confirmDelete(int index) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("exportPdfDialog"));
  content->setMinimumWidth(320);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 22, 16, 14);
  auto* title = new QLabel(QStringLiteral("Delete Text?"), content);
  title->setObjectName(QStringLiteral("dialogTitle"));
  auto* question = new QLabel(QStringLiteral("Are you sure you want to delete this text?"), content);
  question->setWordWrap(true);
  for (QLabel* label : {title, question}) {
    label->setAccessibleName(label->text());
    column->addWidget(label);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
  cancel->setObjectName(QStringLiteral("nextButton"));
  auto* remove = new QPushButton(QStringLiteral("Delete"), content);
  remove->setObjectName(QStringLiteral("removeRowsButton"));
  for (QPushButton* button : {cancel, remove}) {
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    EnterKeyPress::install(button);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  showDialog(content, false);
  // Not closed by a click outside, but Escape still means "Cancel".
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), content, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
  connect(cancel, &QPushButton::clicked, this, [this] {
    closeDialog();
  });
  connect(remove, &QPushButton::clicked, this, [this, index] {
    _state.deleteText(index);
    closeDialog();
    changed();
  });
  // Starting on "Cancel" means that a key pressed too early does not delete the text.
  cancel->setFocus();
}

void AdvanceReportScreen::askFileName(bool share) {
  if (_generating) return;
  auto* dialog = new ReportFileNameDialog(share);
  // A file-name dialog: a click outside closes it without effect.
  showDialog(dialog, true);
  connect(dialog, &ReportFileNameDialog::cancelled, this, [this] {
    closeDialog();
  });
  connect(dialog, &ReportFileNameDialog::accepted, this, [this, share](const QString& name) {
    closeDialog();
    exportPdf(name, share);
  });
  dialog->focusField();
}

// The name is taken by value because the coroutine's frame can outlive the caller's string.
QCoro::Task<> AdvanceReportScreen::exportPdf(QString typed, bool share) {
  if (_generating || !_page) co_return;
  // Set before the first co_await, so a second call made while this one is suspended returns at
  // once.
  _generating = true;
  _veil->show();
  // The page may close while the file is written; the shell outlives it.
  const Shell shell = _shell;
  QPointer<AdvanceReportScreen> self(this);
  const QString name = AdvanceReportFile::chosenName(typed, share, QDateTime::currentMSecsSinceEpoch());
  const double ratio = AdvanceReportFile::pixelRatio(devicePixelRatioF());
  const ReportPdfFile::Written written = co_await AdvanceReportExport::exportToDownloads(_input, _state, name, ratio);
  // The page may have been destroyed during the wait. From here on members may be reached only
  // through self and inside this test; the rest works with locals and the copied shell. Resetting
  // before the result is examined makes the page usable again after a failed export too.
  if (self) {
    self->_generating = false;
    self->_veil->hide();
  }
  if (!written.ok()) {
    shell.overlays.showSnackBar(failureText(written.error), Theme::color(Theme::Role::Danger));
    co_return;
  }
  if (!share) {
    shell.overlays.showSnackBar(AdvanceReportFile::savedMessage(name));
    co_return;
  }
  // The file is already written at this point, so a sharing error is kept apart from an export
  // error and its message still says where the PDF is.
  QString shareProblem;
  try {
    const QStringList files{written.path};
    co_await shell.context.plugins().require<terrawick::plugins::Share>().shareFiles(files, QString());
  } catch (const std::exception& error) {
    shareProblem = QString::fromUtf8(error.what());
  }
  if (!shareProblem.isEmpty()) {
    shell.overlays.showSnackBar(shareFailureText(shareProblem), Theme::color(Theme::Role::Danger));
    co_return;
  }
  shell.overlays.showSnackBar(AdvanceReportFile::sharedMessage());
}

}  // namespace zemlora
