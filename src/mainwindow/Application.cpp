/*
 * Starts the Qt application, sets its names and icon, builds and loads the main window, and runs
 * the event loop. Two environment variables add checks: one ends the program after the first
 * paint, and the other prints what the start-up found and then exits.
 */
#include "mainwindow/Application.h"

#include <QApplication>
#include <QTimer>

#include "about/ProgramIcon.h"
#include "editing/ParkingCodes.h"
#include "mainwindow/frm_Main.h"
#include "mainwindow/widgets/ListView.h"
#include "shared/AppInfo.h"
#include "shared/EndAfterFirstPaint.h"

#include <cstdio>

namespace fernquill {

namespace {

// The install test's check (environment variable FERNQUILL_START_CHECK): once
// the window is up, say what the start-up found, read the parking codes as
// the picker would, and end.
void reportStartAndQuit(frm_Main& window)
{
    const QString database = window.parkingCodeDatabase();
    // Without a database path nothing is read, and the listing stays empty and not ok.
    const ParkingCodes::Listing codes =
        database.isEmpty() ? ParkingCodes::Listing{} : ParkingCodes::readDatabase(database);
    std::printf(
        "entries: %d\nmanual: %s\nparking codes: %s\nparking code rows: %s\n",
        int(window.ui.ListView1->rowCount()), qPrintable(window.sManualFile), qPrintable(database),
        qPrintable(codes.ok ? QString::number(codes.rows.size()) : QStringLiteral("none, ") + codes.error));
    std::fflush(stdout);
    // Exit code 0 only when the window is up, so a window that failed to show fails the check.
    QCoreApplication::exit(window.isVisible() ? 0 : 1);
}

} // namespace

int runApplication(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fernquill"));
    QApplication::setOrganizationName(QStringLiteral("© Brackenhold Tools"));
    QApplication::setWindowIcon(programicon::icon());
    QGuiApplication::setDesktopFileName(appinfo::desktopId());

    frm_Main window;
    // Loaded before show, so the first paint already shows the loaded entries.
    window.Form_Load();
    EndAfterFirstPaint firstPaint; // the start-up benchmark's check
    // The filter is only installed when the variable is set, so a normal start never ends early.
    if (qEnvironmentVariableIsSet("FERNQUILL_FIRST_PAINT"))
        window.installEventFilter(&firstPaint);
    window.show();
    if (qEnvironmentVariableIsSet("FERNQUILL_START_CHECK"))
        QTimer::singleShot(0, &window, [&window] { reportStartAndQuit(window); });
    return QApplication::exec();
}

} // namespace fernquill
