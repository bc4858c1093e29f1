// The grid column options window: marks hide columns at once, Save stores
// them as "DataGrid", Close keeps the setting as it was.
#include "mainwindow/frm_ListViewOptions.h"
#include "mainwindow/widgets/ListView.h"
#include "shared/BalloonTip.h"
#include "shared/Globals.h"
#include "shared/MessageBox.h"
#include "shared/modSettings.h"

#include "BoxRecorder.h"
#include "MainWindowFixture.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using testutil::BoxRecorder;

namespace {

// Joins the fifteen flags of the DataGrid setting; save_data spells the same separator out
// literally inside its expected strings.
const QString kBar = QStringLiteral("\u00A6");
// The width the options window gives a column when it shows that column again.
constexpr int kShown = frm_ListViewOptions::kShownColumnWidth;

// A grid as the main window has it, owned by a stand-in for the main window.
struct Grid
{
    // owner stands in for the main window and owns the grid through Qt parenting; when Grid goes
    // out of scope the unique_ptr deletes both.
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    ListView* grid = new ListView(owner.get());

    // A total of 1000 makes columns 0 and 1 125 and 500 pixels wide, which markHidesAtOnce checks
    // are left alone.
    Grid() { grid->setDesignedColumnWidths(1000); }

    // Opening a second time returns the same window, as openingShowsTheGrid checks.
    frm_ListViewOptions* open() { return frm_ListViewOptions::showOptions(grid, owner.get()); }
};

// A shown column is kShown wide, or as wide as its header needs to show its
// title whole.
int shownWidth(ListView* grid, int column)
{
    // The header's hint wins when a title needs more room than kShown, as for atc_flight_number.
    return qMax(kShown, grid->header()->sectionSizeHint(column));
}

// Builds the expected setting: "-1" for each marked list item and "0" for the rest, fifteen in
// all, joined by kBar. flags({}) is the all-zero value that init() sets.
QString flags(const QList<int>& marked)
{
    QStringList list;
    for (int j = 0; j < 15; ++j)
        list << (marked.contains(j) ? "-1" : "0");
    return list.join(kBar);
}

} // namespace

class TestListViewOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void markHidesAtOnce_data();
    void markHidesAtOnce();
    void clickResetsSizedColumns();
    void openingShowsTheGrid_data();
    void openingShowsTheGrid();
    void save_data();
    void save();
    void allThenClose();
    void tooltips_data();
    void tooltips();
    void saveRefused();

private:
    QTemporaryDir m_config;
};

// Unless the environment already sets XDG_CONFIG_HOME, settings files are written into the
// temporary folder, which as a member lives for the whole run.
void TestListViewOptions::initTestCase()
{
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestListViewOptions::init()
{
    // Every case starts with no stored settings, no hidden column and tooltips on.
    testutil::resetSettings();
    globals::gsDataGrid = QStringList(15, "0").join(kBar);
    globals::gbToolTips = true;
}

void TestListViewOptions::markHidesAtOnce_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("header");

    QTest::newRow("parking_type") << 0 << "parking_type";
    QTest::newRow("atc_flight_number, wider than a shown column") << 10 << "atc_flight_number";
    QTest::newRow("texture") << 14 << "texture";
}

void TestListViewOptions::markHidesAtOnce()
{
    QFETCH(int, item);
    QFETCH(QString, header);

    Grid g;
    frm_ListViewOptions* w = g.open();
    QCOMPARE(w->List1->count(), 15);
    QListWidgetItem* it = w->List1->item(item);
    QCOMPARE(it->text(), header);
    // List item j controls grid column j + 2; columns 0 and 1 are not in the list at all.
    const int column = item + 2;

    // Changing a mark takes effect at once, with no Save needed.
    it->setCheckState(Qt::Checked);
    QCOMPARE(g.grid->columnWidth(column), 0);
    it->setCheckState(Qt::Unchecked);
    QCOMPARE(g.grid->columnWidth(column), shownWidth(g.grid, column));
    // The first two columns are never touched.
    QCOMPARE(g.grid->columnWidth(0), 1000 / 8);
    QCOMPARE(g.grid->columnWidth(1), 1000 / 2);
}

void TestListViewOptions::clickResetsSizedColumns()
{
    Grid g;
    // Column 5 is made wider than kShown before the window opens.
    g.grid->setColumnWidth(5, 260); // sized to its content
    frm_ListViewOptions* w = g.open();
    QCOMPARE(g.grid->columnWidth(5), 260);
    // A change to any mark applies widths to every listed column again, so the unmarked column 5
    // drops from 260 back to its shown width.
    w->List1->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(g.grid->columnWidth(2), 0);
    QCOMPARE(g.grid->columnWidth(5), shownWidth(g.grid, 5));
}

void TestListViewOptions::openingShowsTheGrid_data()
{
    QTest::addColumn<QList<int>>("hidden"); // list items whose column has width 0

    QTest::newRow("last column hidden") << QList<int>{14};
    QTest::newRow("first and middle hidden") << QList<int>{0, 7};
}

void TestListViewOptions::openingShowsTheGrid()
{
    QFETCH(QList<int>, hidden);

    Grid g;
    for (int j : hidden)
        g.grid->setColumnWidth(j + 2, 0);
    // Neither data row hides item 2, so column 4 is always set to 333 here; the test then shows
    // that opening the window leaves that width as it is.
    g.grid->setColumnWidth(4, hidden.contains(2) ? 0 : 333);
    frm_ListViewOptions* w = g.open();
    for (int j = 0; j < 15; ++j)
        QCOMPARE(w->List1->item(j)->checkState() == Qt::Checked, hidden.contains(j));
    // Loading the marks does not apply them.
    QCOMPARE(g.grid->columnWidth(4), 333);

    // Closed and opened again, it reads the grid again.
    w->cmdClose->click();
    QVERIFY(!w->isVisible());
    g.grid->setColumnWidth(3, 0);
    // Opening a closed window again returns the same object and reads the grid afresh: column 3,
    // which is item 1, is now hidden, so item 1 is checked.
    QCOMPARE(g.open(), w);
    QCOMPARE(w->List1->item(1)->checkState(), Qt::Checked);
}

void TestListViewOptions::save_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("stored");

    QTest::newRow("first and last") << QList<int>{0, 14}
                                    << "-1¦0¦0¦0¦0¦0¦0¦0¦0¦0¦0¦0¦0¦0¦-1";
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
                         << QStringList(15, "-1").join(kBar);
}

void TestListViewOptions::save()
{
    QFETCH(QList<int>, marked);
    QFETCH(QString, stored);

    BoxRecorder boxes;
    Grid g;
    frm_ListViewOptions* w = g.open();
    for (int j : marked)
        w->List1->item(j)->setCheckState(Qt::Checked);
    w->cmdSave->click();
    // Save writes the stored setting and the global, closes the window and shows no box; the
    // columns stay as they were marked.
    QCOMPARE(testutil::storedSetting("DataGrid"), stored);
    QCOMPARE(globals::gsDataGrid, stored);
    QVERIFY(!w->isVisible());
    for (int j = 0; j < 15; ++j)
        QCOMPARE(g.grid->columnWidth(j + 2) == 0, marked.contains(j));
    QVERIFY(boxes.calls().empty());
}

void TestListViewOptions::allThenClose()
{
    Grid g;
    frm_ListViewOptions* w = g.open();
    // All marks every item, and all fifteen columns are hidden straight away.
    w->cmd_All->click();
    for (int j = 0; j < 15; ++j)
        QCOMPARE(g.grid->columnWidth(j + 2), 0);
    w->cmdClose->click();
    QVERIFY(!w->isVisible());
    // Hidden for the rest of the run; the setting is as it was.
    for (int j = 0; j < 15; ++j)
        QCOMPARE(g.grid->columnWidth(j + 2), 0);
    // Close writes nothing: the stored setting is still absent and the global still holds the
    // value init() gave it.
    QVERIFY(testutil::storedSetting("DataGrid").isNull());
    QCOMPARE(globals::gsDataGrid, flags({}));
}

void TestListViewOptions::tooltips_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("balloons") << true;
    QTest::newRow("off") << false;
}

void TestListViewOptions::tooltips()
{
    QFETCH(bool, on);

    globals::gbToolTips = on;
    Grid g;
    frm_ListViewOptions* w = g.open();
    // With tooltips on, the texts live in a BalloonTip attached to the window and no widget
    // carries a plain toolTip; with tooltips off there is no balloon at all.
    BalloonTip* tip = balloontips::ToolTipOf(w);
    QCOMPARE(tip != nullptr, on);
    for (QWidget* c : {static_cast<QWidget*>(w->List1), static_cast<QWidget*>(w->cmd_All),
                       static_cast<QWidget*>(w->cmdSave)})
        QVERIFY(c->toolTip().isEmpty());
    if (on) {
        QCOMPARE(tip->toolText(w->cmd_None), QStringLiteral("De-select all options above"));
        QCOMPARE(tip->toolText(w->cmdSave),
                 QStringLiteral("Save current selection and close the form. The settings will be remembered "
                                "when the program is restarted."));
        // Opened again: the balloons keep their texts.
        w->close();
        g.open();
        QCOMPARE(balloontips::ToolTipOf(w), tip);
        QCOMPARE(tip->toolText(w->cmd_None), QStringLiteral("De-select all options above"));
    }
}

void TestListViewOptions::saveRefused()
{
    // A folder where the settings file belongs: nothing can be written.
    const QString file = modSettings::SettingsFilePath();
    QFile::remove(file);
    // A folder created at the settings file's path means the file cannot be written.
    QVERIFY(QDir().mkpath(file));

    BoxRecorder boxes;
    Grid g;
    frm_ListViewOptions* w = g.open();
    w->List1->item(3)->setCheckState(Qt::Checked);
    w->cmdSave->click();
    // The folder is removed before any check, so later cases can write settings even when a check
    // below fails.
    QVERIFY(QDir(file).removeRecursively());

    // Exactly one critical box with only OK, and its text names the settings file.
    QCOMPARE(boxes.calls().size(), size_t(1));
    QVERIFY(boxes.calls().front().prompt.contains(file));
    QCOMPARE(boxes.calls().front().style, msgbox::vbOKOnly | msgbox::vbCritical);
    // The window stays, the choice still applies, the program's copy is unchanged.
    QVERIFY(w->isVisible());
    QCOMPARE(g.grid->columnWidth(5), 0);
    QCOMPARE(globals::gsDataGrid, flags({}));
}

QTEST_MAIN(TestListViewOptions)
#include "tst_listviewoptions.moc"
