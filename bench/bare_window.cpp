// The smallest Qt Widgets program: one window of the main window's size,
// shown, and ended once it has painted, saying when, as the program does under
// FERNQUILL_FIRST_PAINT. bench_user starts it the way it starts the program
// itself and compares their start-up times.
#include "shared/EndAfterFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1100, 760);
    EndAfterFirstPaint filter;
    window.installEventFilter(&filter);
    window.show();
    return QApplication::exec();
}
