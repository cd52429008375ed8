/*
 * Operates a real file dialog from the test: openFile starts it and returns a task, the test finds
 * the modal window and accepts or cancels it, and only then runs the task for its result. Running
 * the task first would wait for a choice nobody makes.
 */
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "file_selector/file_dialog_selector.h"
#include "temp_home.h"

using terrawick::plugins::FileDialogSelector;
using terrawick::plugins::FileTypeGroup;

namespace {

// Waits up to five seconds for a visible modal file dialog and gives null if none appears.
QFileDialog* openDialog() {
  QFileDialog* found = nullptr;
  (void)QTest::qWaitFor([&] {
    found = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return found && found->isVisible();
  }, 5000);
  return found;
}

}  // namespace

TEST(FileDialogSelector, OneNameFilterPerGroup) {
  // The group without extensions gets no filter, so three groups give two entries.
  EXPECT_EQ(FileDialogSelector::nameFilters({{"files", {"jpg", "png", "jpeg", "pdf"}}, {"Images", {"gif"}}, {"none", {}}}),
            QStringList({"files (*.jpg *.png *.jpeg *.pdf)", "Images (*.gif)"}));
}

TEST(FileDialogSelector, GivesTheChosenFileOrNoneWhenCancelled) {
  zemlora::test::TempHome home;
  // The temporary QFile closes at the end of the statement, leaving an empty file to select.
  QFile(home.file("plan.pdf")).open(QIODevice::WriteOnly);
  QWidget window;
  window.resize(400, 300);
  window.show();
  FileDialogSelector selector(&window);
  const QList<FileTypeGroup> groups{{"files", {"jpg", "png", "jpeg", "pdf"}}};

  auto chosen = selector.openFile(groups);
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parentWidget(), &window);
  EXPECT_EQ(dialog->nameFilters(), QStringList({"files (*.jpg *.png *.jpeg *.pdf)"}));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  dialog->selectFile(home.file("plan.pdf"));
  // Called by name because accept is protected in QFileDialog but is still a slot.
  QMetaObject::invokeMethod(dialog, "accept");
  EXPECT_EQ(zemlora::test::runTask(std::move(chosen)), home.file("plan.pdf"));

  // The next dialog opens where the last file was, and Esc cancels it.
  auto cancelled = selector.openFile(groups);
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->directory().absolutePath(), home.path());
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_EQ(zemlora::test::runTask(std::move(cancelled)), std::nullopt);
}
