// The baseline of bench/startup.sh: the least a Qt widgets program does to show a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(320, 240);
  window.show();
  return app.exec();
}
