/*
 * Qt Test cases for frm_TextEditor, the single editor window that showEditor() opens from the
 * globals giEditorMode and gsEditFile. Every message box, input box and file dialog is answered by
 * a ScriptedAnswers object, which also records each call, so the cases check prompts, styles and
 * the path taken after each answer. File cases write real bytes into a temporary folder and
 * compare the bytes saved, covering line ends, Windows-1252 and UTF-16LE text, permissions, links
 * and paths that cannot be read. cleanup() deletes the editor and clears the static search text
 * sSearch, because both would otherwise carry over into the next case.
 */
#include "mainwindow/frm_TextEditor.h"
#include "shared/Globals.h"
#include "shared/MessageBox.h"

#include "DataRows.h"
#include "OddFile.h"
#include "TestUtil.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

using namespace msgbox;

namespace {

// The exact prompt shown when changed text is about to be dropped.
const QString kQuestion = "You have changed this text. Do you want to save it?";
// find() tells a missed search from a hit by this prompt.
const QString kNotFound = "Search text was not found.";

struct Selection
{
    int start;
    int length;
};

// Start and length of the editor's selection; a length of 0 means there is only a caret.
Selection selectionOf(const frm_TextEditor* e)
{
    const QTextCursor c = e->txtData->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// Inserts through a copy of the cursor, so the editor's own caret stays put while the document
// changes and bChanged is set.
void typeAtEnd(frm_TextEditor* e, const QString& text)
{
    QTextCursor c = e->txtData->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

// Closes the window and lets Qt delete it, as the end of its event would.
bool closeEditor(frm_TextEditor* e)
{
    // close() returns false when the window refuses to close, for example after Cancel or a failed
    // save.
    const bool closed = e->close();
    // Runs the pending deferred deletes now, so existing() shows at once whether the window was
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
}

} // namespace

class TestTextEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;

    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_tmp.path() + '/' + name;
        QFile::remove(path); // made anew: an earlier case may have left it read-only
        testutil::writeFile(path, bytes);
        return path;
    }

    // showEditor reads both globals, so they are set first; with no path given, a mode-0 editor
    // starts with new, unnamed text.
    frm_TextEditor* openOn(int mode, const QString& path = {})
    {
        globals::giEditorMode = mode;
        globals::gsEditFile = path;
        return frm_TextEditor::showEditor();
    }

private slots:
    void init() { QVERIFY(m_tmp.isValid()); }

    void cleanup()
    {
        // Deleting the editor makes every case start with a fresh window; the search text is
        // static, so it is cleared by hand.
        delete frm_TextEditor::existing();
        globals::giEditorMode = 0;
        frm_TextEditor::sSearch.clear();
    }

    void menuItems_data()
    {
        // Each row gives its name first and then the QFETCH columns; "name" is the object name of
        // the action.
        const testutil::TextRows<QString, QString, QString> row({"name", "caption", "keys"});
        row("new", "mnuFileNew", "&New", "Ctrl+N");
        row("open", "mnuFileOpen", "&Open...", "Ctrl+O");
        row("save", "mnuFileSave", "&Save", "Ctrl+S");
        row("save as", "mnuFileSaveAs", "Save &As...", "");
        row("exit", "mnuFileExit", "E&xit", "");
        row("select all", "mnuSelectAll", "&Select All", "Ctrl+A");
        row("cut", "mnuEditCut", "Cu&t", "Ctrl+X");
        row("copy", "mnuEditCopy", "&Copy", "Ctrl+C");
        row("paste", "mnuEditPaste", "&Paste", "Ctrl+V");
        row("find", "mnuSearchFind", "&Find...", "Ctrl+F");
        row("find again", "mnuSearchFindAgain", "Find &Again", "F3");
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        frm_TextEditor* e = openOn(0);
        auto* item = e->findChild<QAction*>(name);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        // Actions without a shortcut give an empty string.
        QCOMPARE(item->shortcut().toString(), keys);
        QCOMPARE(e->windowTitle(), QString("TextEditor"));
        QVERIFY(QFontInfo(e->txtData->font()).fixedPitch());
        QCOMPARE(e->txtData->font().pointSize(), 10);
        // Entry 0 of the recent-file list is a separator, hidden while no file has been opened.
        QVERIFY(e->mnuFileMRU[0]->isSeparator() && !e->mnuFileMRU[0]->isVisible());
        QCOMPARE(e->iMRUCount, 0);
    }

    void newAfterChanges_data()
    {
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveName"); // answer of the Save dialog, "-" when none is shown
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QByteArray>("onDisk");
        // Cancel keeps the text and the file. No clears it without saving. Yes on a named file
        // saves "a\r\nb!", keeping its CR LF. Yes on new text asks for a name, and an empty answer
        // cancels the dialog, yet the text is still cleared and nothing is written.
        QTest::newRow("cancel keeps the text")
            << true << int(vbCancel) << "-" << false << QByteArray("a\r\nb");
        QTest::newRow("no clears, nothing saved") << true << int(vbNo) << "-" << true << QByteArray("a\r\nb");
        QTest::newRow("yes saves the file") << true << int(vbYes) << "-" << true << QByteArray("a\r\nb!");
        QTest::newRow("yes on new text, dialog cancelled")
            << false << int(vbYes) << "" << true << QByteArray("a\r\nb");
    }
    void newAfterChanges()
    {
        QFETCH(bool, onFile);
        QFETCH(int, answer);
        QFETCH(QString, saveName);
        QFETCH(bool, cleared);
        QFETCH(QByteArray, onDisk);
        const QString path = file("t.cfg", "a\r\nb");
        frm_TextEditor* e = openOn(onFile ? 3 : 0, path);
        // New text is set directly, since mode 0 loads no file.
        if (!onFile)
            e->txtData->setPlainText("a\nb");
        typeAtEnd(e, "!");
        QVERIFY(e->bChanged);
        ScriptedAnswers script;
        // Answers are used in call order: the button for the question, then the name for a Save
        // dialog if one appears.
        script.button(answer);
        if (saveName != "-")
            script.text(saveName);
        e->mnuFileNew->trigger();
        QCOMPARE(script.calls().at(0).prompt, kQuestion);
        QCOMPARE(script.calls().at(0).style, vbYesNoCancel + vbExclamation);
        QCOMPARE(script.calls().at(0).title, QString("Fernquill"));
        QCOMPARE(e->text().isEmpty(), cleared);
        // The file name is cleared along with the text; new text never had a name.
        QCOMPARE(e->sFileName.isEmpty(), cleared || !onFile);
        QCOMPARE(e->bChanged, !cleared);
        QCOMPARE(testutil::readFile(path), onDisk);
    }

    void saveAsAndSaveAskForNames()
    {
        frm_TextEditor* e = openOn(0);
        e->txtData->setPlainText("x\ny");
        ScriptedAnswers script;
        const QString name = m_tmp.path() + "/new.txt";
        // Two answers: the name for Save, then "" so that Save As is cancelled.
        script.text(name).text("");
        e->mnuFileSave->trigger(); // a new text is named first
        const Call& dlg = script.calls().at(0);
        QCOMPARE(dlg.kind, Kind::SaveFile);
        QCOMPARE(dlg.dialog.title, QString("Save File"));
        QCOMPARE(dlg.dialog.filter, QString("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
        QCOMPARE(dlg.dialog.defaultSuffix, QString(".txt"));
        QCOMPARE(testutil::readFile(name), QByteArray("x\r\ny")); // a new file gets CR LF
        QCOMPARE(e->sFileName, name);
        e->mnuFileSaveAs->trigger(); // cancelled
        QCOMPARE(e->sFileName, name);
        // The cancelled Save As still counts as a call, which makes two dialogs in all.
        QCOMPARE(script.calls().size(), size_t(2));
    }

    void recentFiles()
    {
        frm_TextEditor* e = openOn(0);
        QStringList paths;
        // Five files are opened and then one Open is cancelled; the cancelled Open adds no entry.
        ScriptedAnswers script;
        for (int i = 1; i <= 5; ++i) {
            paths << file(QString("my file %1.txt").arg(i), QByteArray("file ") + QByteArray::number(i));
            script.text(paths.back());
        }
        script.text(""); // a cancelled Open dialog
        for (int i = 0; i < 6; ++i)
            e->mnuFileOpen->trigger();
        QCOMPARE(script.calls().at(0).dialog.title, QString("Open File"));
        // The list holds four entries, so the first file opened, paths[0], has been dropped.
        QCOMPARE(e->iMRUCount, 4);
        QVERIFY(e->mnuFileMRU[0]->isVisible());
        auto captions = [e] {
            QStringList out;
            for (int i = 1; i <= 4; ++i)
                out << e->mnuFileMRU[size_t(i)]->text();
            return out;
        };
        // Newest first: entry 1 is paths[4]. The "&n " prefix makes the digit the menu mnemonic.
        const QStringList expected{"&1 " + paths[4], "&2 " + paths[3], "&3 " + paths[2], "&4 " + paths[1]};
        QCOMPARE(captions(), expected);
        // Recent-file actions are named after their index in brackets.
        QCOMPARE(e->findChild<QAction*>("mnuFileMRU[3]"), e->mnuFileMRU[3]);

        // Entry 3 loads paths[2] but does not move it to the top of the list.
        e->mnuFileMRU[3]->trigger();
        QCOMPARE(e->sFileName, paths[2]);
        QCOMPARE(e->text(), QString("file 3"));
        QCOMPARE(captions(), expected); // not moved to the top

        // A recent file that went away is reported; the editor keeps what it has.
        QFile::remove(paths[1]);
        ScriptedAnswers gone;
        gone.button(vbOK);
        e->mnuFileMRU[4]->trigger();
        QCOMPARE(gone.calls().at(0).prompt, QString("ERROR: File not found. [Error #53]"));
        QCOMPARE(gone.calls().at(0).style, vbOKOnly + vbCritical);
        QCOMPARE(e->sFileName, paths[2]);
        QCOMPARE(e->text(), QString("file 3"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");    // "find:what", "again", "F3:answer", "cursor:n"
        QTest::addColumn<QStringList>("outcomes"); // "start,length" or "not found", one per search
        // "hits overlap": in "aaaa", each Find Again starts one character after the last hit's
        // start, giving 0, 1 and 2 before the miss. "across lines": case is ignored, so "TWO" at 4
        // is found before "two" at 8.
        QTest::newRow("case ignored") << "xxABCxx" << QStringList{"find:abc"} << QStringList{"2,3"};
        QTest::newRow("find, again, again") << "abcabc" << QStringList{"find:abc", "again", "again"}
                                            << QStringList{"0,3", "3,3", "not found"};
        QTest::newRow("hits overlap") << "aaaa" << QStringList{"find:aa", "again", "again", "again"}
                                      << QStringList{"0,2", "1,2", "2,2", "not found"};
        QTest::newRow("again from the very start")
            << "abcx" << QStringList{"find:x", "cursor:0", "again"} << QStringList{"3,1", "3,1"};
        QTest::newRow("across lines")
            << "one\nTWO\ntwo" << QStringList{"find:two", "again"} << QStringList{"4,3", "8,3"};
        QTest::newRow("not found") << "abc" << QStringList{"find:zz"} << QStringList{"not found"};
        // Find Again without a search text asks for one, finds, and goes on from there.
        QTest::newRow("F3 asks, then goes on") << "abcxABCxabc" << QStringList{"F3:abc", "F3:"}
                                               << QStringList{"4,3", "8,3"};
        QTest::newRow("F3 asks, one hit only") << "xabc" << QStringList{"F3:ABC"} << QStringList{"not found"};
        // An empty answer runs no search, so the caret stays at 1 with nothing selected.
        QTest::newRow("F3 asks, cancelled") << "abc" << QStringList{"cursor:1", "F3:"} << QStringList{"1,0"};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        frm_TextEditor* e = openOn(0);
        e->txtData->setPlainText(text);
        e->activateWindow();
        // F3 works as the menu's shortcut, which needs the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(e)); // F3 is the menu's shortcut
        QStringList got;
        for (const QString& step : steps) {
            if (step.startsWith("cursor:")) {
                QTextCursor c = e->txtData->textCursor();
                c.setPosition(step.mid(7).toInt());
                e->txtData->setTextCursor(c);
                continue;
            }
            ScriptedAnswers script;
            // Boxes the row does not expect are answered, not fatal, so the row fails cleanly.
            script.setResponder([](const Call& c) {
                return c.kind == Kind::MsgBox ? Answer::withButton(vbOK) : Answer::withText({});
            });
            if (step.startsWith("find:")) {
                script.text(step.mid(5));
                e->mnuSearchFind->trigger();
                QCOMPARE(script.calls().at(0).prompt, QString("Enter the text to find."));
                QCOMPARE(script.calls().at(0).title, QString("Find Text"));
            } else if (step.startsWith("F3:")) {
                // An input box is expected only when no search text was remembered before the key
                // was pressed.
                const bool asked = frm_TextEditor::sSearch.isEmpty();
                if (!step.mid(3).isEmpty())
                    script.text(step.mid(3));
                QTest::keyClick(e->txtData, Qt::Key_F3);
                QCOMPARE(!script.calls().empty() && script.calls().at(0).kind == Kind::InputBox, asked);
            } else {
                e->mnuSearchFindAgain->trigger();
            }
            // A miss is shown as an OK box with the exclamation style.
            if (script.prompts().contains(kNotFound)) {
                QCOMPARE(script.calls().back().style, vbOKOnly + vbExclamation);
                got << "not found";
            } else {
                const Selection s = selectionOf(e);
                got << QString("%1,%2").arg(s.start).arg(s.length);
            }
        }
        QCOMPARE(got, outcomes);
        // A failed search clears the remembered text.
        if (outcomes.back() == "not found")
            QVERIFY(frm_TextEditor::sSearch.isEmpty());
    }

    void findAgainAsksWithoutSearchTextAndRemembersItForTheRun()
    {
        frm_TextEditor* e = openOn(0);
        e->txtData->setPlainText("one two TWO");
        {
            ScriptedAnswers script;
            script.text("TWO");
            // In "one two TWO" the first hit is at 4; having asked, the search goes on to 8.
            e->mnuSearchFindAgain->trigger(); // nothing searched yet: asks, finds and goes on
            QCOMPARE(script.calls().at(0).kind, Kind::InputBox);
            QCOMPARE(selectionOf(e).start, 8);
        }
        // Marked unchanged so that closing asks nothing.
        e->bChanged = false;
        QVERIFY(closeEditor(e));
        // A new editor on another file: the static search text "TWO" is still remembered, finds
        // "two" at 0 ignoring case, and asks nothing.
        e = openOn(3, file("b.txt", "two, two"));
        ScriptedAnswers none; // no box at all
        e->mnuSearchFindAgain->trigger();
        QCOMPARE(selectionOf(e).start, 0);
        QVERIFY(none.calls().empty());
    }

    void closingReloadsAirlines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("FSX, changes discarded") << 2 << int(vbNo) << QByteArray("[airline]\r\nA");
        QTest::newRow("FSX, changes saved") << 2 << int(vbYes) << QByteArray("[airline]\r\nA\r\nB");
        QTest::newRow("FS9, changes discarded") << 1 << int(vbNo) << QByteArray("[airline]\r\nA");
        QTest::newRow("cancel keeps the window") << 2 << int(vbCancel) << QByteArray("[airline]\r\nA");
    }
    void closingReloadsAirlines()
    {
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(QByteArray, onDisk);
        globals::gsAirlinesFS9Path = file("fs9/airlines.cfg", "[airline]\r\nA");
        globals::gsAirlinesFSXPath = file("fsx/AIRLINES.CFG", "[airline]\r\nA");
        globals::gsAirlinesFSXPath.replace("AIRLINES.CFG", "airlines.cfg"); // found regardless of case
        // Both lists are made stale first, so the test can see which one was read again from disk.
        globals::gsAirlinesFS9 = globals::gsAirlinesFSX = QStringList{"stale"};
        frm_TextEditor* e = openOn(mode);
        // Mode 2 opens the airlines file from gsAirlinesFSXPath and mode 1 the one from
        // gsAirlinesFS9Path; CR LF shows as a plain line break.
        QCOMPARE(e->text(), QString("[airline]\nA"));
        typeAtEnd(e, "\nB");
        ScriptedAnswers script;
        script.button(answer);
        e->mnuFileExit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the list for the edited mode is reloaded; the other list must stay stale.
        QStringList& edited = mode == 1 ? globals::gsAirlinesFS9 : globals::gsAirlinesFSX;
        const QStringList& other = mode == 1 ? globals::gsAirlinesFSX : globals::gsAirlinesFS9;
        const QString path =
            mode == 1 ? m_tmp.path() + "/fs9/airlines.cfg" : m_tmp.path() + "/fsx/AIRLINES.CFG";
        QCOMPARE(testutil::readFile(path), onDisk);
        QCOMPARE(other, QStringList{"stale"});
        // Cancel leaves the window, the changes, the mode and the list as they were. Yes or No
        // closes the window, resets the mode to 0 and reloads the list from the file as it now is
        // on disk, split on CR LF.
        if (answer == vbCancel) {
            QCOMPARE(frm_TextEditor::existing(), e);
            QVERIFY(e->bChanged);
            QCOMPARE(globals::giEditorMode, mode);
            QCOMPARE(edited, QStringList{"stale"});
        } else {
            QVERIFY(!frm_TextEditor::existing());
            QCOMPARE(globals::giEditorMode, 0);
            QCOMPARE(edited, QString::fromLatin1(onDisk).split("\r\n"));
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("afterEdit"); // after "!" is typed at the end
        // Every byte from 0x80 to 0xFF, one after another.
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high += char(b);
        // Saving unchanged text writes back the same bytes; after the edit, only "!" is added and
        // every existing line end stays as it was.
        QTest::newRow("cp1252 0x80-0xFF, CR LF") << high + "\r\nx\r\n" << high + "\r\nx\r\n!";
        QTest::newRow("LF throughout") << QByteArray("a\nb\n") << QByteArray("a\nb\n!");
        QTest::newRow("CR throughout") << QByteArray("a\rb") << QByteArray("a\rb!");
        QTest::newRow("mixed, CR LF most") << QByteArray("a\r\nb\nc\r\n") << QByteArray("a\r\nb\nc\r\n!");
        QTest::newRow("no line end") << QByteArray("abc") << QByteArray("abc!");
        QTest::newRow("empty") << QByteArray() << QByteArray("!");
        QTest::newRow("tabs and no-break spaces") << QByteArray("a\t\xA0z") << QByteArray("a\t\xA0z!");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, afterEdit);
        const QString path = file("data.cfg", bytes);
        frm_TextEditor* e = openOn(3, path);
        // A freshly loaded file does not count as changed.
        QVERIFY(!e->bChanged);
        ScriptedAnswers none;
        // Save runs even with nothing changed, and the bytes written must equal the original ones.
        e->mnuFileSave->trigger();
        QCOMPARE(testutil::readFile(path), bytes);
        typeAtEnd(e, "!");
        e->mnuFileSave->trigger();
        QCOMPARE(testutil::readFile(path), afterEdit);
        QVERIFY(!e->bChanged);
    }

    // A file that starts with a UTF-16LE byte-order mark (aircraft.cfg may be
    // one) is shown as its text and saved in its own encoding.
    void utf16File_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed"); // at the end
        QTest::newRow("accents and euro, CR LF") << "[fltsim.0]\r\ntitle=Caf\u00e9 \u20ac\r\n" << "!";
        QTest::newRow("outside Windows-1252") << "title=\u0101\u4e2d" << "\u0142";
        QTest::newRow("LF, no last line end") << "a\nb" << "\u00fc";
    }
    void utf16File()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        // Builds the file contents: the FF FE mark, then the QString's UTF-16 units copied as raw
        // bytes, two per unit.
        const auto utf16 = [](const QString& t) -> QByteArray {
            return QByteArray("\xFF\xFE", 2) +
                   QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
        };
        const QString path = file("aircraft.cfg", utf16(text));
        frm_TextEditor* e = openOn(3, path);
        // The editor shows the text without CRs; saving puts them back.
        QCOMPARE(e->txtData->toPlainText(), QString(text).remove(u'\r'));
        typeAtEnd(e, typed);
        ScriptedAnswers none;
        e->mnuFileSave->trigger();
        QVERIFY(none.calls().empty());
        // The file stays UTF-16 with its mark and its CR LF ends, and characters outside
        // Windows-1252 are saved with no error box.
        QCOMPARE(testutil::readFile(path), utf16(text + typed));
        QVERIFY(!e->bChanged);
    }

    // A real edit keeps every line's own end, as every other write does;
    // only the lines the edit made get the file's most common one.
    void editsKeepEachLinesEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line"); // caret at the line's start, 0-based
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys"); // "\r" Return, "\b" Backspace
        QTest::addColumn<QByteArray>("saved");

        const QByteArray mixed("a\r\nbb\nc\r\n");
        QTest::newRow("changed line keeps its LF") << mixed << 1 << 2 << "X" << QByteArray("a\r\nbbX\nc\r\n");
        // In "a\r\nbb\nc\r\n", CR LF is the most common end (two against one): the new first half
        // "b" gets CR LF, while the second half keeps the line's own LF.
        QTest::newRow("line broken in two: its second part keeps the end")
            << mixed << 1 << 1 << "\r" << QByteArray("a\r\nb\r\nb\nc\r\n");
        QTest::newRow("two lines joined keep the second one's end")
            << mixed << 2 << 0 << "\b" << QByteArray("a\r\nbbc\r\n");
        // Here LF is the most common end, so the line made by Return gets LF, and the CR LF line
        // below it keeps its end.
        QTest::newRow("new line in an LF file with one CR LF")
            << QByteArray("a\nb\r\nc\n") << 0 << 1 << "\rn" << QByteArray("a\nn\nb\r\nc\n");
        QTest::newRow("line with a CR beside the edit")
            << QByteArray("1\n2\r\n3\r4\r\n5\n") << 1 << 0 << "x" << QByteArray("1\nx2\r\n3\r4\r\n5\n");
        // One LF and one CR LF tie here; the line "c", which had no end, gets CR LF, and the new
        // last line "d" gets none.
        QTest::newRow("text added after a last line without an end")
            << QByteArray("a\nb\r\nc") << 2 << 1 << "\rd" << QByteArray("a\nb\r\nc\r\nd");
    }
    void editsKeepEachLinesEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QByteArray, saved);
        const QString path = file("mixed.cfg", bytes);
        frm_TextEditor* e = openOn(3, path);
        e->txtData->setFocus();
        // The caret goes to the start of the chosen line and then moves right by column
        // characters.
        QTextCursor cursor(e->txtData->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        e->txtData->setTextCursor(cursor);
        for (const QChar key : keys) {
            if (key == u'\r')
                QTest::keyClick(e->txtData, Qt::Key_Return);
            else if (key == u'\b')
                QTest::keyClick(e->txtData, Qt::Key_Backspace);
            else
                QTest::keyClicks(e->txtData, QString(key));
        }
        QVERIFY(e->bChanged);
        ScriptedAnswers none;
        e->mnuFileSave->trigger();
        QCOMPARE(testutil::readFile(path), saved);
        QVERIFY(none.calls().empty());
    }

    // Edits far apart: the lines between keep their ends even when lines
    // were added above them and removed below them.
    void ownLineEndsAcrossSeveralEdits_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("edited"); // the editor's text
        QTest::addColumn<QString>("saved");

        QTest::newRow("line added at the top, one removed at the bottom")
            << "a\r\nb\nc\rd\r\ne\n" << "new\na\nb\nc\nd\n" << "new\r\na\r\nb\nc\rd\r\n";
        // Of two blank lines, one LF and one CR LF, the remaining blank line keeps the LF.
        QTest::newRow("duplicate blank lines, one removed")
            << "[a]\r\n\n\r\nx=1\n\r\n" << "[a]\n\nx=1\n\n" << "[a]\r\n\nx=1\n\r\n";
        // Lines are matched by position: x takes a's LF, y takes b's CR LF, and z, being last, has
        // no end.
        QTest::newRow("everything replaced") << "a\nb\r\n" << "x\ny\nz" << "x\ny\r\nz";
        QTest::newRow("all text removed") << "a\r\nb\n" << "" << "";
    }
    void ownLineEndsAcrossSeveralEdits()
    {
        QFETCH(QString, file);
        QFETCH(QString, edited);
        QFETCH(QString, saved);
        // The same line-end mapping that saving uses, called directly with the original text, the
        // edited text and the end detected in the original.
        QCOMPARE(editortext::withOwnLineEnds(file, edited, editortext::detectLineEnd(file)), saved);
    }

    void fileMenuSeparatorsCarryNoText()
    {
        // Some styles draw a separator's text beside its line.
        frm_TextEditor* e = openOn(0);
        int separators = 0;
        for (const QAction* item : e->mnuFile->actions()) {
            if (item->isSeparator()) {
                ++separators;
                QVERIFY2(item->text().isEmpty(), qPrintable(item->objectName()));
            }
        }
        QCOMPARE(separators, 2);
    }

    void saveKeepsPermissions()
    {
        const QString path = file("perm.cfg", "a\r\n");
        testutil::setMode(path, 0640);
        frm_TextEditor* e = openOn(3, path);
        typeAtEnd(e, "b");
        e->mnuFileSave->trigger();
        QCOMPARE(testutil::readFile(path), QByteArray("a\r\nb"));
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only the permission and special-mode bits, the lowest twelve, are compared.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void failedSaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only file") << "b" << true << "ERROR: Path/File access error. [Error #75]";
        QTest::newRow("character outside Windows-1252")
            << QString("\nb\u0101") << false
            << "ERROR: Windows-1252 text cannot hold the character \"\u0101\" (line 2). [Error #5]";
        QTest::newRow("emoji")
            << QString("\U0001F600") << false
            << "ERROR: Windows-1252 text cannot hold the character \"\U0001F600\" (line 1). "
               "[Error #5]";
    }
    void failedSaves()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        // Byte 0x80 is read as U+20AC, as the text check below expects.
        const QString path = file("keep.cfg", "a\x80");
        if (readOnly)
            testutil::setMode(path, 0444);
        frm_TextEditor* e = openOn(3, path);
        typeAtEnd(e, typed);
        ScriptedAnswers script;
        // Three answers: OK for the save error, Yes when closing asks to save, and OK for the
        // second error.
        script.button(vbOK).button(vbYes).button(vbOK);
        e->mnuFileSave->trigger();
        QCOMPARE(script.calls().at(0).prompt, message);
        QCOMPARE(script.calls().at(0).style, vbOKOnly + vbCritical);
        QVERIFY(e->bChanged);
        QCOMPARE(e->text(), QString("a\u20AC") + typed);
        // Closing with Yes to saving fails the same way; the window keeps the text.
        QVERIFY(!closeEditor(e));
        QCOMPARE(frm_TextEditor::existing(), e);
        QCOMPARE(script.prompts(), (QStringList{message, kQuestion, message}));
        // In every row the file on disk is left untouched.
        QCOMPARE(testutil::readFile(path), QByteArray("a\x80"));
    }

    // A file opened through a link is saved into the file the link names
    // while that lies in the folder the file was opened from; a link out of
    // it is never written through, and the message names the file.
    void savesThroughLinksOnlyInsideTheFolder_data()
    {
        QTest::addColumn<QString>("target"); // where "Plane/aircraft.cfg" leads
        QTest::addColumn<bool>("written");
        QTest::newRow("beside it") << "Plane/real.cfg" << true;
        QTest::newRow("into a subfolder") << "Plane/cfg/real.cfg" << true;
        QTest::newRow("out of its folder") << "Elsewhere/real.cfg" << false;
    }
    void savesThroughLinksOnlyInsideTheFolder()
    {
        QFETCH(QString, target);
        QFETCH(bool, written);
        QTemporaryDir tmp;
        const QString real = tmp.path() + u'/' + target;
        const QString link = tmp.path() + "/Plane/aircraft.cfg";
        testutil::writeFile(real, "a\r\n");
        testutil::makeDir(QFileInfo(link).absolutePath());
        // QFile::link makes a symbolic link here, so the link names the real file.
        QVERIFY(QFile::link(real, link));
        frm_TextEditor* e = openOn(3, link);
        typeAtEnd(e, "b");
        ScriptedAnswers script;
        if (!written)
            script.button(vbOK);
        e->mnuFileSave->trigger();
        // The save writes into the target and leaves the link itself in place.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testutil::readFile(real), written ? QByteArray("a\r\nb") : QByteArray("a\r\n"));
        // A refused save leaves the text marked as changed.
        QCOMPARE(e->bChanged, !written);
        if (written) {
            QVERIFY(script.calls().empty());
        } else {
            QCOMPARE(script.calls().size(), size_t(1));
            const QString told = script.calls().front().prompt;
            QVERIFY2(told.startsWith("ERROR: " + link + ": ") && told.contains(u"outside the folder") &&
                         told.endsWith(". [Error #75]"),
                     qPrintable(told));
            QCOMPARE(script.calls().front().style, vbOKOnly + vbCritical);
        }
    }

    void unreadableFileOnOpening_data()
    {
        const testutil::TextRows<QString, QString> row({"name", "message"});
        // A missing file gives error 53, a missing folder error 76, and a folder opened as a file
        // error 75.
        row("missing", "gone.log", "ERROR: File not found. [Error #53]");
        row("missing folder", "nowhere/zibcheck.log", "ERROR: Path not found. [Error #76]");
        row("a folder", ".", "ERROR: Path/File access error. [Error #75]");
    }
    void unreadableFileOnOpening()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ScriptedAnswers script;
        script.button(vbOK);
        // The editor still opens when the file cannot be read; it shows the box and keeps no file
        // name.
        frm_TextEditor* e = openOn(3, m_tmp.path() + '/' + name);
        QCOMPARE(script.prompts(), QStringList{message});
        QVERIFY(e->isVisible());
        QVERIFY(e->sFileName.isEmpty()); // a later Save asks for a name instead of overwriting
        QVERIFY(!e->bChanged);
    }

    void oddFileOnOpening_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Every odd kind is reported as error 53, except a folder, which gives error 75.
        for (const char* kind : testutil::kOddKinds)
            QTest::newRow(kind) << QString::fromLatin1(kind)
                                << (kind == QByteArrayView("folder") ? "ERROR: Path/File access error. [Error #75]"
                                                                     : "ERROR: File not found. [Error #53]");
    }
    void oddFileOnOpening()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const testutil::OddFile odd(m_tmp.path() + "/odd.txt", kind);
        QVERIFY(odd.made());
        ScriptedAnswers script;
        script.button(vbOK);
        frm_TextEditor* e = openOn(3, m_tmp.path() + "/odd.txt");
        QCOMPARE(script.prompts(), QStringList{message});
        QCOMPARE(odd.readerOpens(), 0);
        QVERIFY(e->sFileName.isEmpty());
    }

    void showingAgainLoadsTheNewFile()
    {
        const QString a = file("a.log", "A");
        const QString b = file("b.log", "B");
        frm_TextEditor* e = openOn(3, a);
        typeAtEnd(e, "!");
        ScriptedAnswers script;
        // The first reopen is cancelled, so "A!" stays although gsEditFile already names b; the
        // second reopen is answered No, which drops the edit and loads b.
        script.button(vbCancel).button(vbNo);
        QCOMPARE(openOn(3, b), e);
        QCOMPARE(e->text(), QString("A!"));
        QCOMPARE(globals::gsEditFile, b);
        QCOMPARE(openOn(3, b), e);
        QCOMPARE(e->text(), QString("B"));
        QCOMPARE(e->sFileName, b);
        QCOMPARE(script.prompts(), (QStringList{kQuestion, kQuestion}));
    }

    void clipboardCommands()
    {
        frm_TextEditor* e = openOn(0);
        // Seven characters plus a no-break space, so Select All covers 8, and the no-break space
        // has to survive cut and paste.
        e->txtData->setPlainText(QString("one\ntwo") + QChar(0xA0));
        e->mnuSelectAll->trigger();
        QCOMPARE(selectionOf(e).length, 8);
        e->mnuEditCut->trigger();
        QVERIFY(e->text().isEmpty());
        e->mnuEditPaste->trigger();
        e->mnuEditPaste->trigger();
        QCOMPARE(e->text(), QString("one\ntwo\u00A0one\ntwo\u00A0"));
        QTextCursor c = e->txtData->textCursor();
        // Selects "two" from 4 to 7; pasting it at 0 makes the text start with "twoone".
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        e->txtData->setTextCursor(c);
        e->mnuEditCopy->trigger();
        c.setPosition(0);
        e->txtData->setTextCursor(c);
        e->mnuEditPaste->trigger();
        QVERIFY(e->text().startsWith("twoone"));
    }

    void keyboardRunsTheMenuCommands()
    {
        frm_TextEditor* e = openOn(0);
        e->txtData->setPlainText(QString("ab") + QChar(0xA0) + "ab");
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->txtData->setFocus();
        ScriptedAnswers script;
        script.text("AB");
        // Ctrl+F asks once, and "AB" is found at 0 ignoring case; F3 goes on to the hit at 3, past
        // the no-break space at 2.
        QTest::keyClick(e->txtData, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(e->txtData, Qt::Key_F3);
        QCOMPARE(selectionOf(e).start, 3);
        QTest::keyClick(e->txtData, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e->txtData, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), e->text()); // the no-break space stays
        // The only box in the whole case is the input box from Ctrl+F.
        QCOMPARE(script.calls().size(), size_t(1));
    }
};

QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
