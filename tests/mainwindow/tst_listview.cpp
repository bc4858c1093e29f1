/*
 * Qt Test cases that drive ListView through its public row calls (addRow, addRows with a text
 * callback, rowText, setTicked, selectRow, autoSizeColumn, setDesignedColumnWidths) and through
 * simulated mouse and key input. Cases that need real geometry or input build their grid with
 * grid(), which fills, sizes and shows a window and waits until it is exposed; the others use an
 * unshown ListView on the stack. Ticks, which are the check state in column 0, and the selection
 * are checked as two independent states. Column widths are compared with the size hints Qt itself
 * reports, so the cases hold for any font.
 */
#include "mainwindow/widgets/ListView.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A grid with rows "FLTSIM.0" .. "FLTSIM.<n-1>", shown so that geometry and
// mouse input work.
std::unique_ptr<ListView> grid(int rows)
{
    // Each row gets texts for columns 0 and 1 only; every other column is left empty.
    auto view = std::make_unique<ListView>();
    for (int i = 0; i < rows; ++i)
        view->addRow({QStringLiteral("FLTSIM.%1").arg(i), QStringLiteral("Liner %1").arg(i)});
    // Fixed at 600 by 300 pixels, so 300 rows cannot all fit and row 250 begins off screen, and
    // the viewport width used by the last-column check stays the same in every run.
    view->resize(600, 300);
    view->show();
    // Returns nullptr when the window never becomes exposed; callers QVERIFY the pointer, so the
    // case fails instead of sending clicks to a widget that is not mapped.
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// The point is in viewport coordinates, as visualRect gives them, so callers send their mouse
// events to viewport(), not to the view.
QPoint rowCentre(ListView* view, int row)
{
    // The "title" cell: clear of the row's check box.
    return view->visualRect(view->indexFromItem(view->topLevelItem(row), 1)).center();
}

} // namespace

// The main window's grid: columns, rows, ticks against selection, signals
// and column widths.
class tst_ListView : public QObject
{
    Q_OBJECT

private slots:
    void listViewColumns()
    {
        ListView view;
        // Seventeen columns give indices 0 to 16; the rowText rows below test 16 as the last
        // column and 17 as one past it.
        QCOMPARE(view.columnCount(), 17);
        QStringList titles;
        for (int col = 0; col < view.columnCount(); ++col)
            titles << view.headerItem()->text(col);
        QCOMPARE(titles, (QStringList{"fltsim.x", "title", "parking_type", "parking_code", "ui_createdby",
                                      "ui_typerole", "ui_manufacturer", "ui_type", "ui_variation", "model",
                                      "sim", "atc_id", "atc_flight_number", "atc_airline", "atc_heavy",
                                      "atc_model", "texture"}));
        // Rows are selected whole and focus is drawn across every column, not cell by cell.
        QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(view.allColumnsShowFocus());
    }

    // rowText returns "" for a column the row has no text for and for any column outside 0 to 16,
    // even when more texts were passed in.
    void listViewRows_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("expected");
        QTest::newRow("row text") << QStringList{"FLTSIM.0", "Liner"} << 0 << "FLTSIM.0";
        QTest::newRow("sub-item") << QStringList{"FLTSIM.0", "Liner"} << 1 << "Liner";
        QTest::newRow("missing sub-item is empty") << QStringList{"FLTSIM.0"} << 16 << "";
        // Eighteen texts, "0" to "17", one more than there are columns, so index 17 has text but
        // no column to hold it.
        const QStringList eighteen = [] {
            QStringList list;
            for (int i = 0; i < 18; ++i)
                list << QString::number(i);
            return list;
        }();
        QTest::newRow("last column") << eighteen << 16 << "16";
        QTest::newRow("no column 17") << eighteen << 17 << "";
        QTest::newRow("negative column") << eighteen << -1 << "";
    }
    void listViewRows()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, col);
        QFETCH(QString, expected);
        ListView view;
        // addRow returns the index of the new row, 0 for the first row of an empty grid.
        QCOMPARE(view.addRow(texts), 0);
        QCOMPARE(view.rowCount(), 1);
        QCOMPARE(view.rowText(0, col), expected);
        // Row 1 does not exist: rowText answers with an empty string instead of failing.
        QCOMPARE(view.rowText(1, 0), QString());
        QVERIFY(!view.isTicked(0));
        QCOMPARE(view.topLevelItem(0)->checkState(0), Qt::Unchecked); // the box is there, unticked
        view.clearRows();
        QCOMPARE(view.rowCount(), 0);
        // clearRows also drops the selection, so selectedRow answers -1, its value for "none".
        QCOMPARE(view.selectedRow(), -1);
    }

    // Rows whose texts the grid asks for: shown and read as stored rows are,
    // ticked by the mouse, and a changed cell keeps its own text.
    void listViewAsksForRowTexts()
    {
        auto view = grid(0);
        QVERIFY(view);
        int asked = 0;
        // Texts come from the callback on demand as fn(row, column); asked counts the calls, so
        // the later checks can show that the callback is used and that clearRows stops it from
        // being consulted.
        view->addRows(300, [&asked](int row, int column) {
            ++asked;
            // Column 2 is "gate" in every row except row 280, far below the visible rows, so
            // autosizing has to measure rows that are never drawn.
            if (column == 2) // few texts, the widest far down
                return row == 280 ? QStringLiteral("a far wider text than the others")
                                  : QStringLiteral("gate");
            return QStringLiteral("r%1c%2").arg(row).arg(column);
        });
        // A column sized with each text measured once is as wide as one
        // measured row by row.
        view->autoSizeColumn(2);
        // The expected width is the larger of the view's content hint and the header's hint for
        // column 2. The cast calls sizeHintForColumn through QAbstractItemView, where it is
        // public; the call is virtual, so the view's own override still gives the answer.
        QCOMPARE(view->columnWidth(2),
                 std::max(static_cast<QAbstractItemView*>(view.get())->sizeHintForColumn(2),
                          view->header()->sectionSizeHint(2)));
        // Wider than a prefix of row 280's text, so the width came from that row and not from
        // "gate".
        QVERIFY(view->columnWidth(2) >
                view->fontMetrics().horizontalAdvance(QStringLiteral("a far wider text")));
        QCOMPARE(view->rowCount(), 300);
        QCOMPARE(view->rowText(250, 16), QStringLiteral("r250c16"));
        // Column 17 is out of range here as well, just as for stored rows.
        QCOMPARE(view->rowText(250, 17), QString());
        QVERIFY(asked > 0);

        // Column 0's cell: a click 8 pixels in from its left edge lands on the check box, which
        // rowCentre stays clear of.
        const QRect box = view->visualRect(view->indexFromItem(view->topLevelItem(0), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
        // A click on the box ticks the row. tickedRows lists the ticked rows in row order, so it
        // gives {0, 299} once row 299 is ticked as well.
        QCOMPARE(view->tickedRows(), QList<int>{0});
        view->setTicked(299, true);
        QCOMPARE(view->tickedRows(), (QList<int>{0, 299}));

        // setRowText overrides only that one cell; the other cells of row 2 still come from the
        // callback.
        view->setRowText(2, 1, QStringLiteral("own"));
        QCOMPARE(view->rowText(2, 1), QStringLiteral("own"));
        QCOMPARE(view->rowText(2, 3), QStringLiteral("r2c3"));
        view->selectRow(250);
        QCOMPARE(view->selectedRow(), 250);

        // Once cleared, the grid forgets the callback: a stored row added afterwards is read
        // without a single call to it.
        view->clearRows();
        asked = 0;
        view->addRow({QStringLiteral("FLTSIM.0")});
        QCOMPARE(view->rowText(0, 0), QStringLiteral("FLTSIM.0"));
        QCOMPARE(asked, 0);
    }

    void listViewTickedIsNotSelected()
    {
        auto view = grid(5);
        QVERIFY(view);
        QCOMPARE(view->selectedRow(), -1);
        // Rows 1 and 3 are ticked and row 2 is then selected; the selected row does not count as
        // ticked.
        view->setTicked(1, true);
        view->setTicked(3, true);
        view->selectRow(2);
        QCOMPARE(view->selectedRow(), 2);
        QCOMPARE(view->tickedRows(), (QList<int>{1, 3}));
        QVERIFY(!view->isTicked(2));

        // Selecting keeps ticks, ticking keeps the selection.
        view->selectRow(3);
        QCOMPARE(view->tickedRows(), (QList<int>{1, 3}));
        view->setTicked(3, false);
        QCOMPARE(view->selectedRow(), 3);
        QCOMPARE(view->tickedRows(), QList<int>{1});

        // A mouse click on a row selects it without ticking it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view.get(), 4));
        QCOMPARE(view->selectedRow(), 4);
        QCOMPARE(view->tickedRows(), QList<int>{1});

        // Out of range: no selection at all; ticks of missing rows are ignored.
        view->selectRow(99);
        QCOMPARE(view->selectedRow(), -1);
        // Ticking a row that does not exist does nothing, and isTicked answers false for it.
        view->setTicked(99, true);
        QVERIFY(!view->isTicked(99));
        view->selectRow(-1);
        QCOMPARE(view->selectedRow(), -1);
    }

    void listViewSpaceTicksCurrentRow()
    {
        auto view = grid(3);
        QVERIFY(view);
        view->selectRow(2);
        // The grid needs keyboard focus for the Space key to reach it; the first Space ticks the
        // current row and the second one unticks it.
        view->setFocus();
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(view->isTicked(2));
        QCOMPARE(view->selectedRow(), 2);
        QTest::keyClick(view.get(), Qt::Key_Space);
        QVERIFY(!view->isTicked(2));
    }

    void listViewSelectRowScrollsIntoView()
    {
        auto view = grid(300);
        QVERIFY(view);
        // Row 250 starts below the visible area: selectRow has to make it the current item and
        // scroll it into the viewport.
        view->selectRow(250);
        QCOMPARE(view->selectedRow(), 250);
        QCOMPARE(view->currentItem(), view->topLevelItem(250));
        QVERIFY(view->viewport()->rect().intersects(view->visualItemRect(view->topLevelItem(250))));
    }

    void listViewSignals()
    {
        auto view = grid(4);
        QVERIFY(view);
        QSignalSpy clicked(view.get(), &ListView::clicked);
        QSignalSpy doubleClicked(view.get(), &ListView::doubleClicked);
        QSignalSpy mouseDown(view.get(), &ListView::mouseDown);

        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view.get(), 1));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(mouseDown.count(), 1);
        // The first argument of mouseDown is the button that was pressed.
        QCOMPARE(mouseDown.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);

        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view.get(), 1));
        QCOMPARE(doubleClicked.count(), 1);

        // A right press reports the button and the position in the grid's own
        // coordinates, after the row under it was selected.
        int selectedAtPress = -2;
        // Connected after the spy, this slot reads the selection while mouseDown is being emitted,
        // which shows that row 3 was selected before the signal went out.
        connect(view.get(), &ListView::mouseDown, view.get(),
                [&](Qt::MouseButton, QPoint) { selectedAtPress = view->selectedRow(); });
        mouseDown.clear();
        const QPoint inViewport = rowCentre(view.get(), 3);
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, inViewport);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, inViewport);
        QCOMPARE(mouseDown.count(), 1);
        QCOMPARE(mouseDown.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        // The position in the signal is in the view's coordinates: the viewport point mapped to
        // the view, which is offset by the header and the frame.
        QCOMPARE(mouseDown.at(0).at(1).toPoint(), view->viewport()->mapTo(view.get(), inViewport));
        QCOMPARE(selectedAtPress, 3);
    }

    void listViewColumnWidths()
    {
        auto view = grid(2);
        QVERIFY(view);
        // With a total of 800, columns 0, 1 and 16 get 100, 400 and 160; the options test checks
        // the same eighth and half shares with a total of 1000.
        view->setDesignedColumnWidths(800);
        QCOMPARE(view->columnWidth(0), 100);
        QCOMPARE(view->columnWidth(1), 400);
        QCOMPARE(view->columnWidth(16), 160);

        // Width 0 hides a column.
        view->setColumnWidth(3, 0);
        QCOMPARE(view->columnWidth(3), 0);

        const QString wide = QStringLiteral("a rather long parking type text");
        view->setRowText(1, 2, wide);
        // The column is first shrunk to 10 so that autoSizeColumn has to widen it to fit the new
        // text.
        view->setColumnWidth(2, 10);
        view->autoSizeColumn(2);
        QVERIFY(view->columnWidth(2) >= view->fontMetrics().horizontalAdvance(wide));

        // The last column takes at least the width the others leave free.
        for (int col = 0; col < 16; ++col)
            view->setColumnWidth(col, 20);
        view->autoSizeColumn(16);
        QCOMPARE(view->columnWidth(16), view->viewport()->width() - 16 * 20);
    }
};

// QTEST_MAIN supplies a main that creates the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_ListView)
#include "tst_listview.moc"
