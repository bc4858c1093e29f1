// The remove-keys window on a started main window: the key list, the
// question, the deletions and their count, the reload when the window closes,
// and "&Delete keys..." with its backup.
#include "editing/frm_Remove.h"
#include "mainwindow/frm_Main.h"
#include "mainwindow/widgets/ListView.h"
#include "shared/MessageBox.h"

#include "MainWindowFixture.h"
#include "TestUtil.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The confirmation the window must ask before it deletes anything. deleteMarkedKeys expects it as
// the first prompt in every row, including the row with nothing marked.
const QString kQuestion = QStringLiteral(
    "Are you absolutely sure that you wish to delete all marked keys in all sections in this aircraft.cfg?");

// Ten entries, three of them with a description; [General] and [effects]
// carry keys of the same names.
QByteArray tenEntries(bool withDescriptions)
{
    // [General] and [effects] get keys named like the entry keys, so a test can show that only
    // [fltsim.x] sections are touched. tenEntries(false) is exactly the file expected after
    // description and ui_variation are deleted.
    QByteArray out = "[General]\r\ndescription=G\r\n";
    for (int i = 0; i < 10; ++i) {
        out += "[fltsim." + QByteArray::number(i) + "]\r\ntitle=T" + QByteArray::number(i) +
               (withDescriptions ? "\r\nui_variation=V" : "") + "\r\n";
        // i % 4 == 0 picks entries 0, 4 and 8. With both keys marked, the deletion count is 10
        // ui_variation plus 3 description = 20.
        if (withDescriptions && i % 4 == 0)
            out += "description=D\r\n";
    }
    return out + "[effects]\r\nui_variation=E\r\n";
}

// Builds a started main window whose folder holds one aircraft.cfg in a temporary directory. Tests
// drive the remove-keys window through it and read back the file and the message-box calls.
class Scene
{
public:
    explicit Scene(const QByteArray& cfg, bool autoBackup = false)
    {
        const QString folder = m_tmp.path() + QStringLiteral("/Plane");
        m_cfg = folder + QStringLiteral("/aircraft.cfg");
        // The file and the responder are in place before start(), so the start-up folder load
        // reads these entries and any box shown meanwhile gets an answer.
        testutil::writeFile(m_cfg, cfg);
        answers.setResponder([](const msgbox::Call& call) {
            // Default answer for any box the test did not script: the first button its style
            // offers (Yes for vbYesNo), or vbOK when the style yields none.
            return msgbox::Answer::withButton(msgbox::buttonsOf(call.style).value(0, msgbox::vbOK));
        });
        m_fixture = std::make_unique<testutil::MainWindowFixture>(
            testutil::PrefixSpec{},
            QMap<QString, QString>{{QStringLiteral("Path"), folder},
                                   {QStringLiteral("AutoBackup"), autoBackup ? "1" : "0"}});
        m_fixture->start();
    }
    frm_Main& main() { return m_fixture->window(); }
    QString cfgPath() const { return m_cfg; }
    QByteArray cfg() const { return testutil::readFile(m_cfg); }
    // Form_Load fills List1 from the file. The window is shown so that QTest mouse clicks reach
    // its buttons.
    frm_Remove& loaded()
    {
        frm_Remove* w = main().removeKeysWindow();
        w->Form_Load();
        w->show();
        return *w;
    }

    // Public so that tests can queue a button with button() and check prompts() and calls()
    // afterwards.
    msgbox::ScriptedAnswers answers;

private:
    // Declared before m_fixture, so members are destroyed in reverse order: the main window goes
    // before the temporary folder is removed.
    QTemporaryDir m_tmp;
    QString m_cfg;
    std::unique_ptr<testutil::MainWindowFixture> m_fixture;
};

// Item texts in list order; with markedOnly, only the selected items.
QStringList items(const QListWidget* list, bool markedOnly = false)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (!markedOnly || list->item(i)->isSelected())
            out.append(list->item(i)->text());
    }
    return out;
}

// Selection ends up exactly on the given texts, matched whole and case-sensitively; every other
// item is deselected.
void mark(QListWidget* list, const QStringList& keys)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(keys.contains(list->item(i)->text()));
}

} // namespace

class TestFrmRemove : public QObject
{
    Q_OBJECT
private slots:
    // Only keys of [fltsim.x] sections are listed: atc_type and wake are not. Each key appears
    // once, lowercased, in first-seen order, and "texture =C" counts as texture.
    void listsEntryKeysOnce()
    {
        Scene s("[General]\r\natc_type=X\r\n[fltsim.0]\r\nTexture=A\r\ntitle=T\r\n[fltsim.1]\r\nTEXTURE=B\r\n"
                "[fltsim.2]\r\ntexture =C\r\nsim=S\r\n[effects]\r\nwake=fx\r\n");
        frm_Remove& w = s.loaded();
        QCOMPARE(items(w.List1), (QStringList{"texture", "title", "sim"}));
        QCOMPARE(w.windowTitle(), QStringLiteral("Remove keys in all [fltsim.x] sections"));

        // All selects every item and None clears the selection; neither asks anything, as the last
        // check shows.
        QTest::mouseClick(w.cmd_All, Qt::LeftButton);
        QCOMPARE(items(w.List1, true), items(w.List1));
        QTest::mouseClick(w.cmd_None, Qt::LeftButton);
        QCOMPARE(items(w.List1, true), QStringList{});
        w.close();
        QVERIFY(s.answers.calls().empty());
    }

    void everyListedKeyCanBeDeleted()
    {
        // A no-break space (Windows-1252 A0) ends the key's name: the list
        // shows the name the deletion can find.
        Scene s("[fltsim.0]\r\ntitle=T\r\nTexture\xa0=A\r\n[fltsim.1]\r\ntexture=B\r\n");
        frm_Remove& w = s.loaded();
        // "Texture\xa0" lowercases to a name distinct from "texture", giving title, that name and
        // texture.
        QCOMPARE(w.List1->count(), 3);
        mark(w.List1, {QStringLiteral("texture\u00a0")});
        s.answers.button(msgbox::vbYes);
        QTest::mouseClick(w.cmd_Wipe, Qt::LeftButton);
        // Only the no-break-space key goes; the plain texture in [fltsim.1] is untouched.
        QCOMPARE(s.cfg(), QByteArray("[fltsim.0]\r\ntitle=T\r\n[fltsim.1]\r\ntexture=B\r\n"));
        // The list is rebuilt from the file after the deletion.
        QCOMPARE(items(w.List1), (QStringList{"title", "texture"}));
    }

    void deleteMarkedKeys_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("listAfter");
        const QStringList all{"title", "ui_variation", "description"};
        QTest::newRow("Yes") << int(msgbox::vbYes) << QStringList{"description", "ui_variation"}
                             << QStringList{kQuestion,
                                            "A total of 20 keys have been deleted in the aircraft.cfg"}
                             << QStringList{"title"};
        QTest::newRow("No") << int(msgbox::vbNo) << QStringList{"description", "ui_variation"}
                            << QStringList{kQuestion} << all;
        // Yes with nothing marked still asks and reports a count of 0, while the file stays as it
        // was.
        QTest::newRow("Yes, nothing marked")
            << int(msgbox::vbYes) << QStringList{}
            << QStringList{kQuestion, "A total of 0 keys have been deleted in the aircraft.cfg"} << all;
    }
    void deleteMarkedKeys()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, listAfter);
        Scene s(tenEntries(true));
        frm_Remove& w = s.loaded();
        QCOMPARE(items(w.List1), (QStringList{"title", "ui_variation", "description"}));
        mark(w.List1, marked);
        s.answers.button(answer);

        QTest::mouseClick(w.cmd_Wipe, Qt::LeftButton);

        QCOMPARE(s.answers.prompts(), messages);
        // The question has Yes/No with a critical icon and No as the default button.
        QCOMPARE(s.answers.calls().front().style,
                 msgbox::vbYesNo | msgbox::vbCritical | msgbox::vbDefaultButton2);
        // The file changes only on Yes with at least one key marked.
        const bool deleted = answer == msgbox::vbYes && !marked.isEmpty();
        QCOMPARE(s.cfg(), tenEntries(!deleted));
        QCOMPARE(items(w.List1), listAfter);
        QCOMPARE(w.bChanged, deleted);

        // Closing reloads the grid only after a deletion: the folder load picks
        // up a change made behind its back only then.
        testutil::writeFile(s.cfgPath(), s.cfg() + "[fltsim.10]\r\ntitle=New\r\n");
        w.close();
        // Only after a deletion does closing reload the folder, which then shows the eleventh
        // entry appended behind the window's back; otherwise the grid keeps its 10 rows.
        QCOMPARE(s.main().ui.ListView1->rowCount(), deleted ? 11 : 10);
        // Column 8 of the first row still shows V only when no reload happened.
        QCOMPARE(s.main().ui.ListView1->rowText(0, 8), QString(deleted ? "" : "V"));
    }

    void unwritableFileDeletesNothing()
    {
        Scene s(tenEntries(true));
        frm_Remove& w = s.loaded();
        // Mode 0444 makes the write fail after the user has answered Yes.
        testutil::setMode(s.cfgPath(), 0444);
        mark(w.List1, {"title"});
        s.answers.button(msgbox::vbYes);
        w.cmd_Wipe_Click();
        // Two boxes: the question, then an OK-only critical error naming the file.
        QCOMPARE(s.answers.calls().size(), size_t(2));
        QVERIFY(s.answers.calls().back().prompt.startsWith(u"The file:" + s.cfgPath()));
        QCOMPARE(s.answers.calls().back().style, msgbox::vbOKOnly | msgbox::vbCritical);
        QCOMPARE(s.cfg(), tenEntries(true));
        QCOMPARE(items(w.List1, true), QStringList{"title"}); // marks kept for another try
        QVERIFY(!w.bChanged);
        w.close();
    }

    // With AutoBackup on, the menu item writes aircraft.zib only when none exists yet; an old one
    // is left as it is.
    void menuItemKeepsOldBackup_data()
    {
        QTest::addColumn<bool>("backupThere");
        QTest::newRow("no backup yet") << false;
        QTest::newRow("old backup") << true;
    }
    void menuItemKeepsOldBackup()
    {
        QFETCH(bool, backupThere);
        Scene s(tenEntries(true), /*autoBackup=*/true);
        const QString backup = QFileInfo(s.cfgPath()).absolutePath() + QStringLiteral("/aircraft.zib");
        if (backupThere)
            testutil::writeFile(backup, "old");
        bool wasModal = false;
        // This zero timer can only run inside an event loop that trigger() enters for the modal
        // window. It checks the window and closes it, after which trigger() returns.
        QTimer::singleShot(0, [&] {
            frm_Remove* w = s.main().removeKeysWindow();
            wasModal = w->isVisible() && w->isModal() && items(w->List1).size() == 3;
            w->close();
        });
        s.main().ui.mnuDelKeys->trigger();
        QVERIFY(wasModal);
        // A fresh backup holds the file as it was when the menu item ran.
        QCOMPARE(testutil::readFile(backup), backupThere ? QByteArray("old") : tenEntries(true));
        QVERIFY(s.answers.calls().empty());
    }
};

QTEST_MAIN(TestFrmRemove)
#include "tst_frmremove.moc"
