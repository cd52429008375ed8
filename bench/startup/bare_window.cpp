// The baseline: the least a Qt program does to put a 1280 × 720 window titled "Zemlora" on screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Zemlora"));
  window.resize(1280, 720);
  window.show();
  return app.exec();
}
