// The yardstick for the program's start-up: a Qt Widgets program that shows one white window of
// the main window's size at its place, and nothing else. With --text the window also shows one
// line of text in the program's font, which measures what the font system alone costs a start.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.setFixedSize(800, 433);
    window.move(278, 37);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (withText) {
        auto* line = new QLabel(QStringLiteral("Enter the Lock String below."), &window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        line->setFont(font);
        line->move(176, 110);
    }
    window.show();
    return application.exec();
}
