/*
 * Tests the file helpers of platform::fileio with Qt Test, each case building its files in a fresh
 * QTemporaryDir that is removed when the case ends. Data-driven cases pair a _data slot, which
 * declares columns and named rows, with the slot of the same name, which fetches one row per run.
 * Most cases check both the returned Result and what is left on disk afterwards: file contents,
 * mode bits, links and stray entries in the folder. Some cases skip themselves when run as root,
 * or when the file system cannot create unnamed files.
 */
#include "platform/FileIo.h"

#include "TestUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::fileio;

using testutil::modeOf;

// Each private slot is a separate test case, and QTest runs them in declaration order; no state is
// shared between them except the process itself.
class TestFileIo : public QObject
{
    Q_OBJECT
private slots:
    // A replaced file must keep its mode bits: 0640 is set before the write and expected again
    // afterwards.
    void replacesAndKeepsPermissions()
    {
        QTemporaryDir tmp;
        const QString f = testutil::writeFileIn(tmp, "aircraft.cfg", "old");
        testutil::setMode(f, 0640);
        QVERIFY(writeAtomically(f, "new content").ok);
        QCOMPARE(testutil::readFile(f), QByteArray("new content"));
        QCOMPARE(modeOf(f), 0640u);
        // No temporary file is left behind.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The target does not exist yet, so writeAtomically must create it rather than replace
    // anything.
    void createsNewFile()
    {
        QTemporaryDir tmp;
        const QString f = tmp.path() + "/new.cfg";
        QVERIFY(writeAtomically(f, "x").ok);
        QCOMPARE(testutil::readFile(f), QByteArray("x"));
    }

    // A whole read returns the file's bytes, whatever their count; anything
    // but a readable regular file is refused at once, and the check of a
    // file's readability agrees with the read.
    void readsWholeRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qsizetype>("size");
        // Row sizes cover the edges of a whole read: nothing at all, one byte, exactly 4096 bytes,
        // and 300001 bytes, which is not a multiple of 4096.
        QTest::newRow("empty") << "file" << qsizetype(0);
        QTest::newRow("one byte") << "file" << qsizetype(1);
        QTest::newRow("one probe's size") << "file" << qsizetype(4096);
        QTest::newRow("large") << "file" << qsizetype(300001);
        // Opening a FIFO that has no writer would normally block, so this row also checks that the
        // refusal comes at once instead of hanging the test.
        QTest::newRow("pipe without a writer") << "fifo" << qsizetype(0);
        QTest::newRow("folder") << "folder" << qsizetype(0);
        QTest::newRow("missing") << "missing" << qsizetype(0);
        QTest::newRow("unreadable") << "unreadable" << qsizetype(10);
    }
    void readsWholeRegularFilesOnly()
    {
        QFETCH(QString, kind);
        QFETCH(qsizetype, size);
        // Mode 0200 only stops a non-root reader, so the row is meaningless when the effective uid
        // is 0.
        if (kind == "unreadable" && ::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir tmp;
        const QString f = tmp.path() + "/aircraft.cfg";
        // The content cycles through a..z by index, so each position is checkable; for example,
        // index 27 gives 'b' because 27 % 26 is 1.
        QByteArray content(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            content[i] = char('a' + i % 26);
        if (kind == "file" || kind == "unreadable")
            testutil::writeFile(f, content);
        if (kind == "unreadable")
            testutil::setMode(f, 0200);
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
        if (kind == "folder")
            QVERIFY(QDir().mkdir(f));

        // The buffer starts non-empty, so a successful read must replace it, not append to it; the
        // "empty" row expects an empty result.
        QByteArray read("left over");
        const Result r = readAllFresh(f, &read);
        QCOMPARE(r.ok, kind == "file");
        // checkReadable must agree with readAllFresh on every row: it succeeds only for a readable
        // regular file.
        QCOMPARE(checkReadable(f).ok, kind == "file");
        if (r.ok)
            QCOMPARE(read, content);
        else
            QVERIFY(r.error.startsWith(f + ": "));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "readonly";
        QTest::newRow("missing folder") << "nofolder";
        // Here aircraft.cfg is itself a directory, so replacing it with a file must fail.
        QTest::newRow("folder in the way") << "folder";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        QString f = tmp.path() + "/aircraft.cfg";
        if (kind == "readonly") {
            testutil::writeFile(f, "keep");
            testutil::setMode(f, 0444);
        } else if (kind == "nofolder") {
            f = tmp.path() + "/missing/aircraft.cfg";
        } else {
            testutil::makeDir(f);
        }
        const Result r = writeAtomically(f, "changed");
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        if (kind == "readonly")
            QCOMPARE(testutil::readFile(f), QByteArray("keep"));
        if (kind == "nofolder")
            QVERIFY(!QFileInfo::exists(f));
    }

    // Replacing the file needs a new entry in its folder, so a 0555 folder refuses the write even
    // though the file itself is writable.
    void readOnlyFolderRefusesEvenWhenFileIsWritable()
    {
        if (testutil::runningAsRoot())
            QSKIP("root may write into read-only folders");
        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/ro";
        testutil::writeFile(dir + "/aircraft.cfg", "keep");
        testutil::setMode(dir, 0555);
        QVERIFY(!writeAtomically(dir + "/aircraft.cfg", "changed").ok);
        // Write permission is restored before the checks, so that QTemporaryDir can delete the
        // folder's contents when the case ends.
        testutil::setMode(dir, 0755);
        QCOMPARE(testutil::readFile(dir + "/aircraft.cfg"), QByteArray("keep"));
    }

    // The link itself must survive the write, and its target must get the new bytes; the link must
    // not be replaced by a regular file.
    void followsSymlinkAndKeepsIt()
    {
        QTemporaryDir tmp;
        const QString real = tmp.path() + "/real.cfg";
        const QString link = tmp.path() + "/aircraft.cfg";
        testutil::writeFile(real, "old");
        QVERIFY(QFile::link(real, link));
        QVERIFY(writeAtomically(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testutil::readFile(real), QByteArray("new"));
    }

    // A write through a link lands in the file the link names only inside the
    // folder the write is meant for: the one given, else the one holding the link.
    void linksStayInsideTheirFolder_data()
    {
        QTest::addColumn<QString>("link");   // the link, below the temporary folder
        QTest::addColumn<QString>("target"); // where it leads
        QTest::addColumn<QString>("file");   // the path written
        QTest::addColumn<QString>("real");   // the file that path reaches
        QTest::addColumn<QString>("within"); // the folder given; empty: the default
        QTest::addColumn<bool>("existing");  // the file reached is there before
        QTest::addColumn<bool>("written");
        const QString cfg = QStringLiteral("Plane/aircraft.cfg");
        const QString tcfg = QStringLiteral("Plane/texture.a/texture.cfg");
        // Columns, in order: link, target, file, real, within, existing, written. A link to a
        // sibling inside Plane is allowed.
        QTest::newRow("beside it") << cfg << "Plane/real.cfg" << cfg << "Plane/real.cfg" << "" << true << true;
        QTest::newRow("into a subfolder")
            << cfg << "Plane/sub/real.cfg" << cfg << "Plane/sub/real.cfg" << "" << true << true;
        QTest::newRow("out of the folder")
            << cfg << "Elsewhere/real.cfg" << cfg << "Elsewhere/real.cfg" << "" << true << false;
        // Worked case: the link Plane/aircraft.cfg leads to real.cfg at the top; with no folder
        // given the folder is Plane, so the target lies outside it and the write is refused.
        QTest::newRow("into the folder above") << cfg << "real.cfg" << cfg << "real.cfg" << "" << true << false;
        // With Plane given, texture.a/texture.cfg may lead into Plane/texture; without it the
        // folder would be Plane/texture.a, which is why the next row is refused.
        QTest::newRow("to another folder of the folder given")
            << tcfg << "Plane/texture/texture.cfg" << tcfg << "Plane/texture/texture.cfg" << "Plane" << true
            << true;
        QTest::newRow("to another folder, none given")
            << tcfg << "Plane/texture/texture.cfg" << tcfg << "Plane/texture/texture.cfg" << "" << true << false;
        // Here the link is the folder texture.out, which leads to Elsewhere, so the path resolves
        // to Elsewhere/texture.cfg, outside Plane.
        QTest::newRow("through a linked folder out of the folder given")
            << "Plane/texture.out" << "Elsewhere" << "Plane/texture.out/texture.cfg" << "Elsewhere/texture.cfg"
            << "Plane" << true << false;
        QTest::newRow("to nothing yet, inside") << cfg << "Plane/new.cfg" << cfg << "Plane/new.cfg" << "" << false
                                                << true;
        QTest::newRow("to nothing yet, outside")
            << cfg << "Elsewhere/new.cfg" << cfg << "Elsewhere/new.cfg" << "" << false << false;
    }
    void linksStayInsideTheirFolder()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(QString, real);
        QFETCH(QString, within);
        QFETCH(bool, existing);
        QFETCH(bool, written);
        QTemporaryDir tmp;
        const QString root = tmp.path() + u'/';
        // Both parent folders are made first, because neither the link nor the file it reaches can
        // be created in a missing folder.
        testutil::makeDir(QFileInfo(root + link).absolutePath());
        testutil::makeDir(QFileInfo(root + real).absolutePath());
        if (existing)
            testutil::writeFile(root + real, "old");
        QVERIFY(QFile::link(root + target, root + link));

        const Result r = writeAtomically(root + file, "new", within.isEmpty() ? QString() : root + within);
        QCOMPARE(r.ok, written);
        // The link must still be a link whether the write was done or refused.
        QVERIFY(QFileInfo(root + link).isSymLink());
        if (written) {
            QCOMPARE(testutil::readFile(root + real), QByteArray("new"));
        } else {
            QVERIFY(r.error.startsWith(root + file + QStringLiteral(": ")));
            QVERIFY(r.error.contains(u"outside the folder"));
            QCOMPARE(QFileInfo::exists(root + real), existing);
            if (existing)
                QCOMPARE(testutil::readFile(root + real), QByteArray("old"));
            // The folder of the reached file must hold only what was there before, 1 file or 0, so
            // a refused write leaves no temporary beside the target either.
            QCOMPARE(QDir(QFileInfo(root + real).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
                     existing ? 1 : 0);
        }
        // writeTarget must reach the same verdict as writeAtomically for the same path and folder.
        QCOMPARE(writeTarget(root + file, within.isEmpty() ? QString() : root + within).ok, written);
    }

    // A rewrite that is stopped half-way (here: the file may not grow past
    // 1 KiB) leaves the file as it was and nothing else in the folder, where
    // the file system offers unnamed files.
    void stoppedWriteLeavesNothing_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rewrite") << false;
        QTest::newRow("backup copy") << true;
    }
    void stoppedWriteLeavesNothing()
    {
        QFETCH(bool, copy);
        QTemporaryDir tmp;
        // An O_TMPFILE open succeeds only where the file system supports unnamed files, so this
        // probe decides whether the case can run at all.
        const int probe = ::open(QFile::encodeName(tmp.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0)
            QSKIP("no unnamed files here: a folder load clears what a stopped write leaves");
        ::close(probe);
        const QByteArray big(64 * 1024, 'n');
        const QByteArray before = copy ? big : QByteArray("old");
        const QString f = testutil::writeFileIn(tmp, "aircraft.cfg", before);
        // The write runs in a forked child so that the file-size limit and the signal that kills
        // it stay out of the test process.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // RLIMIT_FSIZE of 1024 bytes means a write past 1 KiB raises SIGXFSZ, and with its
            // default action restored and the signal unblocked, the child dies at that point. Core
            // dumps are turned off so the dying child leaves no core file in the folder.
            const struct rlimit limit{1024, 1024};
            const struct rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(SIGXFSZ, SIG_DFL);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGXFSZ);
            ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
            // The 64 KiB source makes the copy exceed the 1 KiB limit, just as writing big does in
            // the rewrite row.
            if (copy)
                copyIfAbsent(f, tmp.path() + "/aircraft.zib");
            else
                writeAtomically(f, big);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must have died from SIGXFSZ, which proves the write really was stopped
        // half-way.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        // QDir::System also lists special entries, so any leftover of the stopped write would show
        // up here.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"aircraft.cfg"});
        QCOMPARE(testutil::readFile(f), before);
    }

    // What a folder load clears away: only the program's own leftovers.
    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, link, folder, or foreign (a file of another user)
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("removed");
        QTest::newRow("ours, left behind") << ".aircraft.cfg.fq-Ab12Cd" << "file" << true << true;
        QTest::newRow("ours, of another file") << ".texture.cfg.fq-000000" << "file" << true << true;
        QTest::newRow("ours, still being written") << ".aircraft.cfg.fq-Ab12Cd" << "file" << false << false;
        QTest::newRow("five letters") << ".aircraft.cfg.fq-Ab12C" << "file" << true << false;
        QTest::newRow("seven letters") << ".aircraft.cfg.fq-Ab12Cde" << "file" << true << false;
        QTest::newRow("other letters") << ".aircraft.cfg.fq-Ab_2Cd" << "file" << true << false;
        QTest::newRow("not hidden") << "aircraft.cfg.fq-Ab12Cd" << "file" << true << false;
        QTest::newRow("no file name") << ".fq-Ab12Cd" << "file" << true << false;
        QTest::newRow("a link") << ".aircraft.cfg.fq-Ab12Cd" << "link" << true << false;
        QTest::newRow("a folder") << ".aircraft.cfg.fq-Ab12Cd" << "folder" << true << false;
        QTest::newRow("another user's") << ".aircraft.cfg.fq-Ab12Cd" << "foreign" << true << false;
    }
    void staleTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        if (kind == u"foreign" && !testutil::runningAsRoot())
            QSKIP("only root can give a file to another user");
        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/Plane";
        const QString path = dir + u'/' + name;
        // victim.cfg sits outside Plane; its content must stay "keep", which shows that removal
        // never acts through a link.
        const QString victim = tmp.path() + "/victim.cfg";
        testutil::writeFile(victim, "keep");
        if (kind == u"link") {
            testutil::makeDir(dir);
            QVERIFY(QFile::link(victim, path));
        } else if (kind == u"folder") {
            testutil::makeDir(path);
        } else {
            testutil::writeFile(path, "half");
            if (kind == u"foreign")
                QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        if (old) {
            // Both the entry and the victim get the same old timestamp, with AT_SYMLINK_NOFOLLOW
            // so a link's own time is set. Because the victim is old too, the link row fails on
            // kind, not on age.
            const struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
            for (const QString& p : {path, victim})
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        }

        // removeStaleTemporaries returns the number of entries it removed, which is 1 or 0 here.
        QCOMPARE(removeStaleTemporaries(dir), removed ? 1 : 0);
        struct stat st{};
        // lstat checks the entry itself without following a link, so a surviving link counts as
        // present.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st) == 0, !removed);
        QCOMPARE(testutil::readFile(victim), QByteArray("keep"));
    }

    void copyIfAbsentNeverOverwrites()
    {
        QTemporaryDir tmp;
        const QString src = tmp.path() + "/aircraft.cfg";
        const QString bak = tmp.path() + "/aircraft.zib";
        testutil::writeFile(src, "first");
        bool created = false;
        // The first call creates the backup and reports it through created.
        QVERIFY(copyIfAbsent(src, bak, &created).ok);
        QVERIFY(created);
        QCOMPARE(testutil::readFile(bak), QByteArray("first"));
        testutil::writeFile(src, "second");
        // A second call with a backup already present still succeeds, but sets created to false
        // and leaves the first copy as it was.
        QVERIFY(copyIfAbsent(src, bak, &created).ok);
        QVERIFY(!created);
        QCOMPARE(testutil::readFile(bak), QByteArray("first"));
    }

    void patchBytesStaysInside_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("after");
        // The file is six bytes long: offset 5 with one byte ends exactly at 6 and fits, while
        // offset 5 with two bytes would end at 7. That write, like a negative offset, is refused,
        // and the file is left unchanged.
        QTest::newRow("middle") << qint64(2) << QByteArray("XY") << true << QByteArray("abXYef");
        QTest::newRow("last byte") << qint64(5) << QByteArray("Z") << true << QByteArray("abcdeZ");
        QTest::newRow("past end") << qint64(5) << QByteArray("ZZ") << false << QByteArray("abcdef");
        QTest::newRow("negative") << qint64(-1) << QByteArray("Z") << false << QByteArray("abcdef");
    }
    void patchBytesStaysInside()
    {
        QFETCH(qint64, offset);
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        QFETCH(QByteArray, after);
        QTemporaryDir tmp;
        const QString f = testutil::writeFileIn(tmp, "m.mdl", "abcdef");
        QCOMPARE(patchBytes(f, offset, data).ok, ok);
        QCOMPARE(testutil::readFile(f), after);
    }

    // A pipe at the name (or reached through a link) is refused without
    // being opened: its reader never sees a writer come and go.
    void patchBytesLeavesPipesUnopened_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("pipe") << false;
        QTest::newRow("link to a pipe") << true;
    }
    void patchBytesLeavesPipesUnopened()
    {
        QFETCH(bool, link);
        QTemporaryDir tmp;
        const QString pipe = tmp.path() + "/pipe";
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString f = link ? tmp.path() + "/m.mdl" : pipe;
        if (link)
            QVERIFY(QFile::link(pipe, f));
        // The reader is opened non-blocking and before the watch exists, so its own open is not
        // recorded. Its presence also means a writer's open would succeed rather than block the
        // test.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const int watch = ::inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(pipe).constData(), IN_OPEN) >= 0);

        QVERIFY(!patchBytes(f, 0, "x").ok);

        char events[512];
        // A non-blocking inotify read with no queued event returns -1, so no IN_OPEN happened on
        // the pipe during the patchBytes call.
        QCOMPARE(::read(watch, events, sizeof events), ssize_t(-1));
        ::close(watch);
        ::close(reader);
    }

    void clearReadOnlyMakesWritable()
    {
        QTemporaryDir tmp;
        const QString f = testutil::writeFileIn(tmp, "b.air", "x");
        testutil::setMode(f, 0444);
        // Mode 0444 counts as read-only; after clearReadOnly the same check must report the file
        // as writable.
        QVERIFY(isReadOnly(f));
        QVERIFY(clearReadOnly(f).ok);
        QVERIFY(!isReadOnly(f));
    }
};

// Runs the cases with a QCoreApplication, since no case needs a GUI.
QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
