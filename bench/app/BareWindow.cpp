// The reference start: a bare Qt Widgets window with a title and one line of text, shown and left
// to the event loop, as any Qt program's first window is.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("VELOKRAN 2005"));
    window.setWindowTitle(QStringLiteral("VELOKRAN 2005"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
