// Batch validation from the main window: the combined report, the folders it
// leaves clean, where the main window ends up, the simulator choice, and runs
// that are refused or stopped.
#include "mainwindow/frm_Main.h"
#include "mainwindow/frm_TextEditor.h"
#include "mainwindow/widgets/DirList.h"
#include "shared/Globals.h"
#include "shared/MessageBox.h"
#include "validation/frm_AnalyzeOptions.h"
#include "validation/ValidationSetup.h"
#include "validation/frm_ValidateAll.h"

#include "BoxRecorder.h"
#include "MainWindowFixture.h"
#include "OddFile.h"
#include "TestUtil.h"
#include "ValidationFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QByteArray framed(const QString& line)
{
    const QByteArray stars(line.size(), '*');
    return stars + "\r\n" + line.toUtf8() + "\r\n" + stars + "\r\n";
}

} // namespace

using testutil::flagsWith;

// Test class for the batch validation window. Each test calls start() to build its own case folder
// under one QTemporaryDir, then drives frm_ValidateAll through the main window, recording message
// boxes and reading the combined report back.
class TestValidateAll : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Raised by each start() so every test gets its own folders, case1, case2 and so on, inside
    // the same temporary directory.
    int m_case = 0;
    // Set by the latest start(); tests that build extra folders put them here or beside it in the
    // case folder.
    QString m_root;
    // Ends with a slash, so report paths are built by appending a bare file name, as allReport()
    // does.
    QString m_temp;

    // A root with three folders: Alpha (clean for options 0-2), Bravo (no
    // aircraft.cfg) and Charlie (two entries with one title). The main window
    // shows the root; reports go to a temporary folder outside it.
    std::unique_ptr<testutil::MainWindowFixture> start(const QString& flags, bool fs9 = true,
                                                       bool fsx = false)
    {
        // The first call in a run gives <tmp>/case1, with the root at <tmp>/case1/Root and reports
        // in <tmp>/case1/temp/.
        const QString base = m_tmp.path() + "/case" + QString::number(++m_case);
        m_root = base + "/Root";
        testutil::writeFile(m_root + "/Alpha/aircraft.cfg",
                            "[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n");
        testutil::writeFile(m_root + "/Bravo/readme.txt", "no aircraft here\r\n");
        testutil::writeFile(m_root + "/Charlie/aircraft.cfg",
                            "[fltsim.0]\r\ntitle=C\r\natc_airline=HEATHERJET\r\n[fltsim.1]\r\ntitle=C\r\n");
        // The fs9 and fsx flags choose which simulators the fixture presents; simulatorOptions and
        // batchUsesTheChosenSimulator depend on this choice.
        const testutil::PrefixSpec spec = testutil::simulatorSpec(fs9, fsx);
        auto f = std::make_unique<testutil::MainWindowFixture>(
            spec, QMap<QString, QString>{{"Path", m_root}, {"AnalyzeOptions", flags}, {"Editor", "1"}});
        f->start();
        // The temporary folder is created and assigned to globals::gsTempPath after f->start(), so
        // the value in effect for the test is this folder.
        m_temp = base + "/temp/";
        testutil::makeDir(m_temp);
        globals::gsTempPath = m_temp;
        return f;
    }

    // The combined report's path inside the temporary folder; tests read it after a run or prefill
    // it to show a refused run leaves it alone.
    QString allReport() const { return m_temp + "zibcheckall.log"; }

    // Opens the batch window the way the menu does, then fetches it through existing(); callers
    // check the pointer before using it.
    frm_ValidateAll* openBatch(frm_Main& w)
    {
        w.mnuvalidateAll_Click();
        return frm_ValidateAll::existing();
    }

private slots:
    // Runs after every test function, so a report window left open by one test cannot be found by
    // frm_TextEditor::existing() in the next.
    void cleanup() { testutil::closeReportWindows(); }

    void combinedReport_data()
    {
        QTest::addColumn<bool>("errorsOnly");
        QTest::newRow("All aircraft") << false;
        QTest::newRow("Errors only") << true;
    }
    void combinedReport()
    {
        QFETCH(bool, errorsOnly);
        // Options 0-2 are the ones for which Alpha comes out clean, so Alpha's block holds no
        // "failed" line.
        auto f = start(flagsWith({0, 1, 2}));
        frm_ValidateAll* w = openBatch(f->window());
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtFolder->text(), m_root);
        QVERIFY(w->OptRep[0]->isChecked());
        // OptRep[1] switches to the error report; OptRep[0], the full report, is checked when the
        // window opens.
        if (errorsOnly)
            w->OptRep[1]->click();

        // Records message boxes from here on; an empty calls() list after the run means the batch
        // asked nothing.
        testutil::BoxRecorder boxes;
        w->cmdStart_Click();
        QVERIFY(boxes.calls().empty());
        // The root holds no aircraft: the last folder validated is remembered.
        QCOMPARE(testutil::storedSetting("Path"), m_root + "/Charlie");

        QByteArray all = testutil::readFile(allReport());
        const QList<QByteArray> lines = all.split('\n');
        QVERIFY(lines.size() > 3);
        const QByteArray header = lines[1].chopped(1);
        QVERIFY(header.startsWith("Fernquill V."));
        const QString ending = "Validate all aircraft below folder : \"" + m_root + "\"" +
                               (errorsOnly ? " (error report) *" : " (full report) *");
        QVERIFY(header.endsWith(ending.toUtf8()));
        // The header must be framed like every other block; removing that frame leaves only the
        // per-folder blocks to check from the end.
        QVERIFY(all.startsWith(framed(QString::fromUtf8(header))));
        all.remove(0, framed(QString::fromUtf8(header)).size());

        // Charlie's report is the last one validated, and the last block.
        const QByteArray charlie = testutil::readFile(m_temp + "zibcheck.log");
        QVERIFY(charlie.contains(QString("Report for \"" + m_root + "/Charlie").toUtf8()));
        QVERIFY(charlie.contains("[fltsim.x] title unique:           failed"));
        QVERIFY(all.endsWith(charlie));
        all.chop(charlie.size());

        // Bravo has no aircraft.cfg, so its block is just a framed notice, placed between Alpha's
        // report and Charlie's.
        const QByteArray skip = framed("No aircraft.cfg file found in folder " + m_root + "/Bravo *");
        QVERIFY(all.endsWith(skip));
        all.chop(skip.size());

        // Before them, Alpha's clean report, only in the full report.
        if (errorsOnly) {
            QCOMPARE(all, QByteArray());
        } else {
            QVERIFY(all.startsWith("*"));
            QVERIFY(all.contains(QString("Report for \"" + m_root + "/Alpha").toUtf8()));
            QVERIFY(all.contains("[fltsim.x] title unique:           passed"));
            QVERIFY(!all.contains("failed"));
        }

        // Shown like the single report; the main window is back at the root.
        QCOMPARE(globals::gsEditFile, allReport());
        QCOMPARE(globals::giEditorMode, 3);
        QVERIFY(frm_TextEditor::existing());
        QCOMPARE(f->window().folderPath(), m_root);
        QVERIFY(!globals::gbBatchValidate);
        QVERIFY(!w->running());
        // Three folders below the root: the bar's maximum is 3, and a finished run leaves it full.
        QCOMPARE(w->ProgressBar1->maximum(), 3);
        QCOMPARE(w->ProgressBar1->value(), 3);
    }

    void oddAircraftCfgIsReportedAndTheBatchGoesOn_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : testutil::kOddKinds)
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void oddAircraftCfgIsReportedAndTheBatchGoesOn()
    {
        // Alpha's aircraft.cfg is a pipe (or socket, device, folder): the
        // folder gets its line in the report, and the folders after it theirs.
        QFETCH(QString, kind);
        auto f = start(flagsWith({0, 1, 2}));
        // Stays in place until the test ends, because the OddFile object is a local constant.
        const testutil::OddFile odd(m_root + "/Alpha/aircraft.cfg", kind);
        QVERIFY(odd.made());
        frm_ValidateAll* w = openBatch(f->window());
        QVERIFY(w);
        testutil::BoxRecorder boxes;
        w->cmdStart_Click();
        QVERIFY(boxes.calls().empty());
        QVERIFY(!w->running());
        // The odd file must not have been opened by a reader during the run.
        QCOMPARE(odd.readerOpens(), 0);

        const QByteArray all = testutil::readFile(allReport());
        // A pipe, socket, device or folder named aircraft.cfg is reported as a missing
        // aircraft.cfg. The run then goes on to Bravo and Charlie.
        QVERIFY(all.contains(framed("No aircraft.cfg file found in folder " + m_root + "/Alpha *")));
        QVERIFY(all.contains(framed("No aircraft.cfg file found in folder " + m_root + "/Bravo *")));
        QVERIFY(all.contains(QString("Report for \"" + m_root + "/Charlie").toUtf8()));
        QCOMPARE(f->window().folderPath(), m_root);
    }

    void linksAtTheReportNamesAreReplaced()
    {
        auto f = start(flagsWith({0, 1, 2}));
        // The victim file lies in the case folder beside Root, outside both the root and the
        // temporary folder.
        const QString victim = m_root + "/../victim";
        testutil::writeFile(victim, "keep");
        // Both report names start as symbolic links to the victim. If the reports were written
        // through them, "keep" would be overwritten.
        for (const char* name : {"zibcheck.log", "zibcheckall.log"})
            QVERIFY(QFile::link(victim, m_temp + name));
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        // Clicking the button runs cmdStart through its signal connection rather than calling the
        // slot directly.
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        QVERIFY(boxes.calls().empty());
        QCOMPARE(testutil::readFile(victim), QByteArray("keep"));
        // The combined report ends up as a regular file that holds real report text, not as the
        // link that was there before.
        QVERIFY(!QFileInfo(allReport()).isSymLink());
        QVERIFY(testutil::readFile(allReport()).contains("Report for"));
    }

    void refusedTemporaryFolderStopsTheBatch()
    {
        auto f = start(flagsWith({0}));
        const QString elsewhere = m_root + "/../elsewhere";
        testutil::makeDir(elsewhere);
        // chopped(1) drops m_temp's trailing slash, because the link has to be made under the
        // folder's own name.
        QVERIFY(QDir().rmdir(m_temp) && QFile::link(elsewhere, m_temp.chopped(1)));
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        // Exactly one box is shown, the refusal naming the symbolic link, and the run stops before
        // any file reaches the linked folder.
        QCOMPARE(boxes.calls().size(), size_t(1));
        QVERIFY2(boxes.prompts().front().endsWith(u"it is a symbolic link."), qPrintable(boxes.prompts().front()));
        QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{});
    }

    void staleLogsAreGone()
    {
        auto f = start(flagsWith({0, 1, 2}));
        // The stale logs lie in the root and in each folder, and Bravo's copy is in upper case.
        // Each one must be gone after the run, whatever the case of its name.
        for (const char* log :
             {"/zibcheck.log", "/Alpha/zibcheck.log", "/Bravo/ZIBCHECK.LOG", "/Charlie/zibcheck.log"})
            testutil::writeFile(m_root + log, "stale\r\n");
        testutil::BoxRecorder boxes;
        openBatch(f->window())->cmdStart_Click();
        for (const char* log :
             {"/zibcheck.log", "/Alpha/zibcheck.log", "/Bravo/ZIBCHECK.LOG", "/Charlie/zibcheck.log"})
            QVERIFY2(!QFileInfo::exists(m_root + log), log);
        // No stale text is carried over into the combined report.
        QVERIFY(!testutil::readFile(allReport()).contains("stale"));
    }

    // The temporary zibcheck.log holds the last folder's report, or nothing
    // when that folder has none.
    void lastFolderWithoutReportLeavesNoSingleReport()
    {
        auto f = start(flagsWith({0}));
        // Without its aircraft.cfg, Charlie is still the last folder, but it now yields only the
        // framed notice and no report.
        QVERIFY(QFile::remove(m_root + "/Charlie/aircraft.cfg"));
        // An earlier single report that must not survive as if it belonged to Charlie.
        testutil::writeFile(m_temp + "zibcheck.log", "earlier\r\n");
        testutil::BoxRecorder boxes;
        openBatch(f->window())->cmdStart_Click();
        QVERIFY(!QFileInfo::exists(m_temp + "zibcheck.log"));
        QVERIFY(testutil::readFile(allReport())
                    .endsWith(framed("No aircraft.cfg file found in folder " + m_root + "/Charlie *")));
    }

    void mainWindowReturnsToItsOwnFolder()
    {
        auto f = start(flagsWith({0, 1, 2}));
        frm_ValidateAll* w = openBatch(f->window());
        // The user moves on in the main window while the batch window stays open.
        const QString elsewhere = m_tmp.path() + "/Elsewhere" + QString::number(m_case);
        testutil::writeFile(elsewhere + "/aircraft.cfg", "[fltsim.0]\r\ntitle=E\r\n");
        // The main window's folder changes after the batch window has taken m_root. The run must
        // leave the main window at this new folder, not at the validated root.
        QVERIFY(f->window().ui.Dir1->setPath(elsewhere));
        testutil::BoxRecorder boxes;
        w->cmdStart_Click();
        QCOMPARE(f->window().folderPath(), elsewhere);
        QCOMPARE(w->sStartFolder, elsewhere);
        // The header names the root that was validated.
        const QByteArray all = testutil::readFile(allReport());
        QVERIFY(all.contains(
            QString("Validate all aircraft below folder : \"" + m_root + "\" (full report) *").toUtf8()));
        QVERIFY(all.contains("/Alpha"));
        // Asked for again from the new folder, the idle window takes it as root.
        f->window().mnuvalidateAll_Click();
        QCOMPARE(w->txtFolder->text(), elsewhere);
        QCOMPARE(globals::gsValidateRoot, elsewhere);
    }

    void simulatorOptions_data()
    {
        QTest::addColumn<bool>("fs9");
        QTest::addColumn<bool>("fsx");
        // For example, "only FS9" expects the frame enabled, FS9 enabled and selected, and FSX
        // disabled.
        QTest::addColumn<QString>("expected"); // frame, FS9, FSX: e/d enabled, + selected
        QTest::newRow("only FS9") << true << false << "e e+ d";
        QTest::newRow("only FSX") << false << true << "e d e+";
        QTest::newRow("both") << true << true << "e e e+";
        QTest::newRow("neither") << false << false << "d d d";
    }
    void simulatorOptions()
    {
        QFETCH(bool, fs9);
        QFETCH(bool, fsx);
        QFETCH(QString, expected);
        auto f = start(flagsWith({0}), fs9, fsx);
        frm_ValidateAll* w = openBatch(f->window());
        // Gives "e" or "d" for enabled or disabled, with "+" added when the given radio button is
        // checked. The frame is passed with nullptr because it has no check state.
        const auto state = [](QWidget* c, QRadioButton* o) {
            QString s = c->isEnabled() ? "e" : "d";
            if (o && o->isChecked())
                s += "+";
            return s;
        };
        QCOMPARE(QStringList({state(w->Frame1, nullptr), state(w->OptATC[0], w->OptATC[0]),
                              state(w->OptATC[1], w->OptATC[1])})
                     .join(' '),
                 expected);
    }

    void batchUsesTheChosenSimulator_data()
    {
        QTest::addColumn<bool>("chooseFS9");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("FS9 chosen") << true << QByteArray("FS9");
        QTest::newRow("FSX as preset") << false << QByteArray("FSX");
    }
    void batchUsesTheChosenSimulator()
    {
        QFETCH(bool, chooseFS9);
        QFETCH(QByteArray, name);
        // Both simulators are present, so FSX is preset (see the "both" row of simulatorOptions).
        // Clicking OptATC[0] switches the batch to FS9.
        auto f = start(flagsWith({0, 9}), true, true);
        frm_ValidateAll* w = openBatch(f->window());
        if (chooseFS9)
            w->OptATC[0]->click();
        testutil::BoxRecorder boxes;
        w->cmdStart_Click();
        QVERIFY(boxes.calls().empty()); // no simulator question in a batch
        // The report's comparison line names the simulator that was in effect when Start was
        // pressed.
        QVERIFY(testutil::readFile(allReport())
                    .contains(QByteArray(QByteArray("atc_airlines compared against:     ") + name)));
    }

    // Each folder's textures are looked for in the format of its first entry's model.
    void textureFormatOfTheFirstEntrysModel_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("FS9 model") << QByteArray("MDL9") << QByteArray("*.bmp");
        QTest::newRow("FSX model") << QByteArray("MDLX") << QByteArray("*.dds");
    }
    void textureFormatOfTheFirstEntrysModel()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, format);
        // Option 13 alone is enabled. Delta's empty model= sends the lookup to Delta/model, whose
        // Model.cfg names Plane, so Plane.mdl's header decides the texture format.
        auto f = start(flagsWith({13}));
        testutil::writeFile(m_root + "/Delta/aircraft.cfg", "[fltsim.0]\r\ntitle=D\r\nmodel=\r\n");
        testutil::writeFile(m_root + "/Delta/model/Model.cfg", "[models]\r\nnormal=Plane\r\n");
        // The header is "RIFF", a four-byte length field, the tag to test, and filler bytes after
        // it.
        testutil::writeFile(m_root + "/Delta/model/Plane.mdl",
                            QByteArray("RIFF\x10\0\0\0", 8) + tag + QByteArray(52, 'h'));
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        QVERIFY(boxes.calls().empty());
        const QByteArray all = testutil::readFile(allReport());
        const qsizetype delta = all.indexOf(QString("Report for \"" + m_root + "/Delta").toUtf8());
        QVERIFY(delta > 0);
        // The expected format is searched for only after Delta's report begins, so a match in
        // another folder's block does not count.
        QVERIFY(all.indexOf(QByteArray(" " + format + "\r\n"), delta) > 0);
    }

    // A folder whose first entry's model gives no header looks for textures
    // in the default format, whatever format the folder before it had.
    void textureFormatOfAFolderWithoutModelHeader_data()
    {
        // A null QByteArray means Echo gets no Model.cfg at all. The other row gives it a
        // Model.cfg that names a .mdl file which does not exist.
        QTest::addColumn<QByteArray>("modelCfg"); // Echo's model.cfg; none when null
        QTest::newRow("no model.cfg") << QByteArray();
        QTest::newRow("model file missing") << QByteArray("[models]\r\nnormal=Gone\r\n");
    }
    void textureFormatOfAFolderWithoutModelHeader()
    {
        QFETCH(QByteArray, modelCfg);
        auto f = start(flagsWith({13}));
        testutil::writeFile(m_root + "/Delta/aircraft.cfg", "[fltsim.0]\r\ntitle=D\r\nmodel=\r\n");
        testutil::writeFile(m_root + "/Delta/model/Model.cfg", "[models]\r\nnormal=Plane\r\n");
        testutil::writeFile(m_root + "/Delta/model/Plane.mdl",
                            QByteArray("RIFF\x10\0\0\0MDLX", 12) + QByteArray(52, 'h'));
        testutil::writeFile(m_root + "/Echo/aircraft.cfg", "[fltsim.0]\r\ntitle=E\r\nmodel=\r\n");
        if (!modelCfg.isNull())
            testutil::writeFile(m_root + "/Echo/model/Model.cfg", modelCfg);
        frm_ValidateAll* w = openBatch(f->window());
        w->cmdStart_Click();
        const QByteArray all = testutil::readFile(allReport());
        const qsizetype delta = all.indexOf(QString("Report for \"" + m_root + "/Delta").toUtf8());
        const qsizetype echo = all.indexOf(QString("Report for \"" + m_root + "/Echo").toUtf8());
        QVERIFY(delta > 0 && echo > delta);
        const qsizetype dds = all.indexOf(" *.dds\r\n", delta);
        // The *.dds line has to fall inside Delta's block, before Echo's report begins.
        QVERIFY(dds > delta && dds < echo);
        QVERIFY(all.indexOf(" *.bmp\r\n", echo) > echo);
    }

    void nothingToRun_data()
    {
        QTest::addColumn<bool>("allOff");
        QTest::newRow("root without subfolders") << false;
        QTest::newRow("all report options off") << true;
    }
    void nothingToRun()
    {
        QFETCH(bool, allOff);
        // In the all-off case, every one of 23 flag fields is "0", joined by U+00A6. Otherwise the
        // root is swapped for a folder that holds only a file.
        auto f = start(allOff ? QStringList(23, "0").join(QChar(0xA6)) : flagsWith({0}));
        QString root = m_root;
        if (!allOff) {
            root = m_tmp.path() + "/Empty" + QString::number(m_case);
            testutil::writeFile(root + "/aircraft.txt", "a file is no folder\r\n");
            QVERIFY(f->window().ui.Dir1->setPath(root));
        }
        // Prefilled so the test can show that a refused run leaves the combined report untouched.
        testutil::writeFile(allReport(), "earlier\r\n");
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        w->cmdStart_Click();
        // Said once, before anything is touched.
        QCOMPARE(
            boxes.prompts(),
            QStringList{allOff ? QString("You have disabled all analysis reporting options. Exiting here....")
                               : QString("There are no folders below \"" + root + "\" to validate.")});
        // The refusal is informational, with OK only, and it is the only box shown.
        QCOMPARE(boxes.calls().front().style, msgbox::vbOKOnly | msgbox::vbInformation);
        QCOMPARE(testutil::readFile(allReport()), QByteArray("earlier\r\n"));
        QVERIFY(!frm_TextEditor::existing());
        QCOMPARE(f->window().folderPath(), root);
        // The progress bar never moved, and the main window stays at the root it was given.
        QCOMPARE(w->ProgressBar1->value(), 0);
    }

    // Without an airlines.cfg a validation turns the airline options off for
    // the rest of the program run; with no other option on, every folder
    // still gets its block and nothing is asked. Folders come in NTFS listing
    // order.
    void airlineOptionsTurnedOff_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("by the first folder") << false;
        QTest::newRow("by an earlier validation") << true;
    }
    void airlineOptionsTurnedOff()
    {
        QFETCH(bool, before);
        // No simulator is presented, so no airlines.cfg is available and the airline options (9,
        // 10 and 11) get turned off during validation.
        auto f = start(flagsWith({9, 10, 11}), false, false);
        // Turns the airline options off in gsAnalyzeFlags before the batch, as an earlier
        // validation would.
        if (before)
            ValidationSetup::forceAirlineOptionsOff(globals::gsAnalyzeFlags);
        // These names test the folder order. '[' (0x5B) and '_' (0x5F) sort after upper-case
        // letters in code order, which gives Alpha, Bravo, Charlie, [x], _old.
        for (const char* name : {"_old", "[x]"})
            testutil::writeFile(m_root + "/" + name + "/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n");
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        QCOMPARE(boxes.prompts(), QStringList());

        const QByteArray all = testutil::readFile(allReport());
        qsizetype at = 0;
        for (const QString folder : {"Alpha", "Bravo", "Charlie", "[x]", "_old"}) {
            const QString block = folder == u"Bravo"
                                      ? QString("No aircraft.cfg file found in folder " + m_root + "/Bravo *")
                                      : QString("Report for \"" + m_root + "/" + folder);
            const qsizetype found = all.indexOf(block.toUtf8(), at);
            // Each block must be found strictly after the previous one. The first search starts at
            // 0, and the header comes before it, so even Alpha's block must be past position 0.
            QVERIFY2(found > at, qPrintable(folder));
            at = found;
        }
        // No atc_airlines line appears, because the options that would produce it are off.
        QVERIFY(!all.contains("atc_airlines"));
    }

    void exitStopsTheRunAfterTheCurrentFolder()
    {
        auto f = start(flagsWith({0, 1, 2}));
        testutil::writeFile(allReport(), "earlier\r\n");
        frm_ValidateAll* w = openBatch(f->window());
        testutil::BoxRecorder boxes;
        // While the first folder is under way: Start again (ignored), then Exit.
        QTimer::singleShot(0, w, [w] {
            w->cmdStart_Click();
            w->cmdStop_Click();
        });
        w->cmdStart_Click();
        QVERIFY(boxes.calls().empty());
        QCOMPARE(w->ProgressBar1->value(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->running());
        QVERIFY(!globals::gbBatchValidate);
        // No half report, nothing shown, the main window back where it was.
        QCOMPARE(testutil::readFile(allReport()), QByteArray("earlier\r\n"));
        QVERIFY(!frm_TextEditor::existing());
        QCOMPARE(f->window().folderPath(), m_root);

        // The window serves the next run, set up afresh.
        f->window().mnuvalidateAll_Click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->ProgressBar1->value(), 0);
        w->cmdStart_Click();
        QVERIFY(testutil::readFile(allReport()).contains("/Charlie"));
    }

    void menusAndPanelNineOpenTheWindows()
    {
        auto f = start(flagsWith({0}));
        frm_Main& w = f->window();
        testutil::BoxRecorder boxes;
        // An empty grid: panel 9 opens the batch window instead of validating.
        w.StatusBar1_PanelDblClick(9);
        QVERIFY(frm_ValidateAll::existing() && frm_ValidateAll::existing()->isVisible());
        QVERIFY(!QFileInfo::exists(m_temp + "zibcheck.log"));
        QVERIFY(boxes.calls().empty());
        frm_ValidateAll::existing()->close();

        QVERIFY(w.ui.mnuvalidateAll->isEnabled());
        w.ui.mnuvalidateAll->trigger();
        QVERIFY(frm_ValidateAll::existing()->isVisible());
        w.ui.mnuAnalyzeOptions->trigger();
        QVERIFY(frm_AnalyzeOptions::existing() && frm_AnalyzeOptions::existing()->isVisible());
        // The options dialog opened from the menu must have the main window as its parent.
        QCOMPARE(frm_AnalyzeOptions::existing()->parentWidget(), &w);
    }
};

QTEST_MAIN(TestValidateAll)
#include "tst_validateall.moc"
