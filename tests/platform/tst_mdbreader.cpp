// Reading Access files through libmdb: text of every kind, NULL, many pages,
// every way a file can fail to be the database asked for, a reader process
// that goes wrong, and the strict reading of what the reader says.
#include "platform/MdbReader.h"
#include "platform/MdbWire.h"

#include "MdbWriter.h"
#include "ReaderStandIns.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using testutil::MdbRow;
using testutil::MdbTable;

namespace {

// Every read here asks for these two columns in this order. expectedRows keeps each row's values
// in the table's own column order, so the comparisons hold only while those two orders agree.
const QStringList kColumns = {QStringLiteral("Airline"), QStringLiteral("Code")};

// Builds the rows readTable should give back for a table: each value as text, in column order. A
// NULL value becomes an empty QString, so NULL and empty text read the same; for example the row
// {nullopt, "E"} is expected as {"", "E"}.
QList<QStringList> expectedRows(const MdbTable& table)
{
    QList<QStringList> rows;
    for (const MdbRow& row : table.rows) {
        QStringList texts;
        for (const auto& value : row)
            texts.append(value.value_or(QString())); // NULL reads as empty text
        rows.append(texts);
    }
    return rows;
}

} // namespace

// Lets QTest::addColumn<MdbTable> and QFETCH carry a whole table as a data-row value.
Q_DECLARE_METATYPE(testutil::MdbTable)

class TestMdbReader : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryRow_data()
    {
        QTest::addColumn<MdbTable>("table");
        // Starts from the standard parking specs table with no rows, so each data row changes only
        // the rows and keeps that table's name and columns.
        const auto specs = [](const QList<MdbRow>& rows) {
            MdbTable t = testutil::parkingSpecsTable({});
            t.rows = rows;
            return t;
        };
        // A table with no rows must read as a success with an empty list, not as a failure.
        QTest::newRow("no rows") << specs({});
        QTest::newRow("apostrophes, accents, symbols")
            << specs({{QStringLiteral("O'Hare Express"), QStringLiteral("OHX")},
                      {QStringLiteral("Aérolignes Brumeuses"), QStringLiteral("ABR")},
                      {QStringLiteral("Bracken & Moor © 100%"), QStringLiteral("B_M")}});
        QTest::newRow("wide characters, short texts")
            << specs({{QStringLiteral("東京エア"), QStringLiteral("ĀB")},
                      {QStringLiteral("ab"), QStringLiteral("Z")},
                      {QString(QChar(0x20AC)) + QStringLiteral(" Euro Air"), QStringLiteral("EUR")}});
        // Both an empty QString and std::nullopt are expected back as empty text, through
        // expectedRows.
        QTest::newRow("empty and NULL") << specs({{QString(), QStringLiteral("E")},
                                                  {std::nullopt, std::nullopt},
                                                  {QStringLiteral("X"), QString()}});
        // Texts of 255 and 50 characters, one of them made of a non-ASCII character, check that
        // nothing is cut at full length.
        QTest::newRow("full-length texts") << specs(
            {{QString(255, u'w'), QString(50, u'c')}, {QString(255, QChar(0x00E9)), QStringLiteral("ZZ")}});

        // 2000 rows of long text are too many for one data page, so the reader must follow the
        // table across many pages.
        QList<MdbRow> many;
        for (int i = 0; i < 2000; ++i)
            many.append(
                {QStringLiteral("Airline number %1 of the long list").arg(i), QStringLiteral("C%1").arg(i)});
        QTest::newRow("many pages") << specs(many);
    }

    // Writes the table as a Jet 4 database into a temporary folder, reads it back by table name,
    // and compares against expectedRows. On failure QVERIFY2 prints the reader's own error text.
    void readsEveryRow()
    {
        QFETCH(MdbTable, table);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parkingspecs.mdb"));
        testutil::writeFile(path, testutil::jet4Database(table));

        const platform::mdb::TableRows read =
            platform::mdb::readTable(path, QStringLiteral("parkingSpecs"), kColumns);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.rows, expectedRows(table));
    }

    // Table and column names are asked in other case, and the columns in reverse order. Each
    // returned row follows the order asked, so "code" comes before "AIRLINE".
    void namesIgnoreCaseAndColumnsComeInTheOrderAsked()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        testutil::writeParkingSpecs(path, {{QStringLiteral("Fernway"), QStringLiteral("FWY")}});
        const platform::mdb::TableRows read = platform::mdb::readTable(
            path, QStringLiteral("PARKINGSPECS"), {QStringLiteral("code"), QStringLiteral("AIRLINE")});
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.rows, (QList<QStringList>{{QStringLiteral("FWY"), QStringLiteral("Fernway")}}));
    }

    // Each row says what sits at the path: bytes to write, no file, a folder, or a FIFO. It also
    // names the table to ask for. Every row must end in a failed read.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QString>("place");    // "file", "folder" or "fifo" of that name
        QTest::addColumn<QString>("table");

        // A valid one-row database, used as is or as the base for the damaged variants below.
        const QByteArray good = testutil::jet4Database(
            testutil::parkingSpecsTable({{QStringLiteral("Fernway"), QStringLiteral("FWY")}}));
        // The same content under another table name, for the row where parkingSpecs is not found.
        MdbTable other = testutil::parkingSpecsTable({{QStringLiteral("Fernway"), QStringLiteral("FWY")}});
        other.name = QStringLiteral("airlines");
        // The second column is named Carrier, so the Code column that kColumns asks for does not
        // exist.
        MdbTable noCode = testutil::parkingSpecsTable({});
        noCode.columns = {{QStringLiteral("Airline"), 255}, {QStringLiteral("Carrier"), 50}};
        // A copy of the valid database with one header byte changed; the row below names it as an
        // unknown Jet version.
        QByteArray wrongVersion = good;
        wrongVersion[0x14] = 0x07;

        const QString specs = QStringLiteral("parkingSpecs");
        const QString file = QStringLiteral("file");
        QTest::newRow("missing") << QByteArray() << file << specs;
        QTest::newRow("a folder of that name") << QByteArray() << QStringLiteral("folder") << specs;
        QTest::newRow("a FIFO of that name") << QByteArray() << QStringLiteral("fifo") << specs;
        QTest::newRow("empty file") << QByteArray("") << file << specs;
        QTest::newRow("text file") << QByteArray("Airline,Code\r\nFernway,FWY\r\n") << file << specs;
        QTest::newRow("unknown Jet version") << wrongVersion << file << specs;
        // Pages are 4096 bytes here. left(4096) keeps only the first page, and left(4 * 4096)
        // stops before the table's pages.
        QTest::newRow("header page only") << good.left(4096) << file << specs;
        QTest::newRow("cut before the table") << good.left(4 * 4096) << file << specs;
        QTest::newRow("no such table") << testutil::jet4Database(other) << file << specs;
        QTest::newRow("no Code column") << testutil::jet4Database(noCode) << file << specs;
        // libmdb crashes on these pages while it fetches the rows; in a
        // sanitizer build the reader's report of that crash shows in the log.
        QTest::newRow("damaged page data") << testutil::corruptParkingSpecs() << file << specs;
        // The first page followed by five pages of the same filler byte, so nothing after the
        // header reads as a table.
        QTest::newRow("garbage after the header")
            << good.left(4096) + QByteArray(5 * 4096, '\xA5') << file << specs;
        // The definition counts the rows; pages libmdb skips as damaged
        // must not shorten the list, nor empty it.
        QTest::newRow("its data page blanked") << good.left(5 * 4096) + QByteArray(4096, '\0') << file << specs;
        // 300 rows fill more than one data page. Blanking the last 4096 bytes therefore zeroes the
        // last data page, while the table definition still counts all 300 rows.
        QList<std::pair<QString, QString>> many;
        for (int i = 0; i < 300; ++i)
            many.append({QStringLiteral("Airline number %1").arg(i), QStringLiteral("C%1").arg(i)});
        const QByteArray twoPages = testutil::jet4Database(testutil::parkingSpecsTable(many));
        QTest::newRow("its last data page blanked")
            << twoPages.left(twoPages.size() - 4096) + QByteArray(4096, '\0') << file << specs;
    }

    // Places what the row asks for at the path and calls readTable. It checks that the read fails
    // with an error text and no rows. When the path is not a regular file with bytes, a hanging
    // reader is installed first. Its start mark must then stay absent, which proves the reader was
    // never run for such paths.
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, place);
        QFETCH(QString, table);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parkingspecs.mdb"));
        // Opening a FIFO nobody writes to would block, so the read must not open it.
        if (place == u"folder")
            testutil::makeDir(path);
        else if (place == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); // nobody ever writes to it
        else if (!bytes.isNull())
            testutil::writeFile(path, bytes);
        // What is no regular file never reaches the reader: a stand-in that
        // would hang shows whether it was started.
        const bool regular = place == u"file" && !bytes.isNull();
        // The override exists only in the non-regular cases. It is kept until the end of the
        // function, so it covers the read below.
        std::optional<testutil::ReaderOverride> standIn;
        if (!regular)
            standIn.emplace(testutil::writeBadReader(dir.path(), testutil::BadReader::Hangs));

        const platform::mdb::TableRows read = platform::mdb::readTable(path, table, kColumns);
        // A failure never comes with partial rows: ok is false, the error is set, and rows is
        // empty.
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        QVERIFY(read.rows.isEmpty());
        // For regular files the real reader is used, so no hanging reader exists and the mark
        // cannot appear.
        QCOMPARE(QFileInfo::exists(testutil::readerStartedMark(dir.path())), false);
    }

    // Whatever the reader process does, the read fails and the program goes on.
    void readerGoneWrong_data()
    {
        // -1 points the override at a path in the temporary folder that is never created.
        QTest::addColumn<int>("kind"); // a testutil::BadReader, or -1: no reader at that path
        QTest::newRow("reader missing") << -1;
        QTest::newRow("reader hangs") << int(testutil::BadReader::Hangs);
        QTest::newRow("reader crashes") << int(testutil::BadReader::Crashes);
        QTest::newRow("reader writes no table") << int(testutil::BadReader::Babbles);
        QTest::newRow("reader writes without end") << int(testutil::BadReader::Floods);
        QTest::newRow("reader fails") << int(testutil::BadReader::Fails);
    }

    // Runs one read through a reader that misbehaves in the given way. The read must fail cleanly.
    // Afterwards a read with the real reader must succeed on the same file, so nothing from the
    // failed run lingers.
    void readerGoneWrong()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parkingspecs.mdb"));
        testutil::writeParkingSpecs(path, {{QStringLiteral("Fernway"), QStringLiteral("FWY")}});
        const QString reader = kind < 0 ? dir.filePath(QStringLiteral("no-reader"))
                                        : testutil::writeBadReader(dir.path(), testutil::BadReader(kind));
        {
            // The override lasts only to the closing brace. The read after it uses the real reader
            // again.
            const testutil::ReaderOverride use(reader);
            const platform::mdb::TableRows read =
                platform::mdb::readTable(path, QStringLiteral("parkingSpecs"), kColumns);
            QVERIFY(!read.ok);
            QVERIFY(!read.error.isEmpty());
            QVERIFY(read.rows.isEmpty());
        }
        // Every written bad reader leaves its start mark. This shows the failure came from how it
        // behaved, not from it never being run.
        if (kind >= 0)
            QVERIFY(QFileInfo::exists(testutil::readerStartedMark(dir.path())));
        // The next read with the real reader works.
        const platform::mdb::TableRows again =
            platform::mdb::readTable(path, QStringLiteral("parkingSpecs"), kColumns);
        // One row was written, so exactly one row must come back once the real reader is in use
        // again.
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.rows.size(), 1);
    }

    // What the reader says is taken only when it is one whole table.
    void decodeRows_data()
    {
        // Each output is a stream of records: "R" then a count and bytes for each column, and a
        // final "E" with the number of rows. decodeRows accepts it only if it is whole and exact.
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<QStringList>>("rows");
        // le turns a number into the count bytes that mdbwire::appendCount writes, so the test
        // streams use the reader's own wire encoding.
        const auto le = [](quint32 n) {
            std::string s;
            mdbwire::appendCount(s, n);
            return QByteArray::fromStdString(s);
        };
        // One row: a count of 7 and "Fernway", then a count of 3 and "FWY".
        const QByteArray fernway = "R" + le(7) + "Fernway" + le(3) + "FWY";
        // A row whose two columns are both zero-length texts, expected back as two empty strings.
        const QByteArray empty = "R" + le(0) + le(0);
        // The six counted bytes end inside a four-byte UTF-8 sequence whose last byte opens the
        // second column, so neither column is valid UTF-8 by itself.
        const QByteArray wide =
            "R" + le(6) + "\xE6\x9D\xB1\xF0\x9F\x9B" + le(1) + "\xAB"; // a character split
        const QList<QStringList> none;
        const QList<QStringList> one{{QStringLiteral("Fernway"), QStringLiteral("FWY")}};

        // Zero rows announced and none given is a valid, whole table.
        QTest::newRow("no rows") << "E" + le(0) << true << none;
        QTest::newRow("two rows, one empty")
            << fernway + empty + "E" + le(2) << true << (QList<QStringList>{one[0], {QString(), QString()}});
        QTest::newRow("UTF-8 text")
            << "R" + le(5) + "\xC3\xA9t\xC3\xA9" + le(4) + "\xF0\x9F\x9B\xA9" + "E" + le(1) << true
            << (QList<QStringList>{{QStringLiteral("été"), QStringLiteral("\U0001F6E9")}});
        QTest::newRow("nothing") << QByteArray() << false << none;
        QTest::newRow("no end") << fernway << false << none;
        // The end record keeps only the first three bytes of its count, so the stream ends partway
        // through a number.
        QTest::newRow("end cut short") << fernway + "E" + le(1).left(3) << false << none;
        QTest::newRow("bytes after the end") << fernway + "E" + le(1) + "R" << false << none;
        // The count in the end record must equal the rows actually seen. Two announced against one
        // given fails, and so does one announced against two given.
        QTest::newRow("fewer rows than announced") << fernway + "E" + le(2) << false << none;
        QTest::newRow("more rows than announced") << fernway + fernway + "E" + le(1) << false << none;
        // decodeRows is told of two columns, so a row carrying one column is refused.
        QTest::newRow("a column too few") << "R" + le(7) + "Fernway" + "E" + le(1) << false << none;
        QTest::newRow("length beyond the end") << "R" + le(8) + "Fernway" << false << none;
        // A 16384-byte column is refused even though all its bytes are present and the end is well
        // formed.
        QTest::newRow("length above the limit")
            << "R" + le(16384) + QByteArray(16384, 'a') + le(0) + "E" + le(1) << false << none;
        // The largest possible length with nothing after it must fail at once, without reading
        // past the end.
        QTest::newRow("length near 4 GB") << "R" + le(0xFFFFFFFFu) + "E" + le(1) << false << none;
        QTest::newRow("unknown record") << "X" + le(0) + "E" + le(0) << false << none;
        QTest::newRow("plain text") << QByteArray("Airline,Code\nFernway,FWY\n") << false << none;
        QTest::newRow("a character cut in two") << wide + "E" + le(1) << false << none;
        // These three rows are forms that UTF-8 forbids: an overlong encoding, a surrogate code
        // point, and a value above U+10FFFF. Each makes the whole table fail.
        QTest::newRow("overlong form") << "R" + le(2) + "\xC0\xAF" + le(0) + "E" + le(1) << false << none;
        QTest::newRow("surrogate") << "R" + le(3) + "\xED\xA0\x80" + le(0) + "E" + le(1) << false << none;
        QTest::newRow("above U+10FFFF")
            << "R" + le(4) + "\xF4\x90\x80\x80" + le(0) + "E" + le(1) << false << none;
    }

    // Decodes with two columns. The error text is empty exactly when ok is true, and on any
    // failure rows must be empty.
    void decodeRows()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, ok);
        QFETCH(QList<QStringList>, rows);
        const platform::mdb::TableRows decoded = platform::mdb::decodeRows(output, 2);
        QCOMPARE(decoded.ok, ok);
        QCOMPARE(decoded.error.isEmpty(), ok);
        QCOMPARE(decoded.rows, rows);
    }

    // The bundled list is written by scripts/make_parkingspecs.py; the test
    // writer must give the very same bytes for the same rows, so the two
    // writers keep agreeing and the bundled file stays readable.
    void bundledDatabaseMatchesTheTestWriter()
    {
        // A compiler cache may name this file relative to the build folder,
        // the parent of the test programs' folder.
        const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        // cleanPath resolves "/.." against __FILE__ itself. From tests/platform/tst_mdbreader.cpp,
        // three steps up reach the source root, and then data/parkingspecs.mdb is appended. A
        // relative __FILE__ is resolved against the build folder. An absolute one is used
        // unchanged.
        const QString bundled = QDir::cleanPath(
            build.absoluteFilePath(QStringLiteral(__FILE__ "/../../../data/parkingspecs.mdb")));
        // The sources may not be reachable from the test binary, for example when it is run
        // elsewhere. In that case the test skips instead of failing.
        if (!QFileInfo::exists(bundled))
            QSKIP("the sources' data folder is not reachable from here");
        const platform::mdb::TableRows read =
            platform::mdb::readTable(bundled, QStringLiteral("parkingSpecs"), kColumns);
        QVERIFY2(read.ok, qPrintable(read.error));
        // The bundled list must hold at least 30 rows. Every airline name must be non-empty, and
        // every code must be 1 to 5 characters with no comma.
        QVERIFY(read.rows.size() >= 30);
        QList<std::pair<QString, QString>> rows;
        for (const QStringList& row : read.rows) {
            QVERIFY(!row[0].isEmpty());
            QVERIFY(!row[1].isEmpty() && row[1].size() <= 5 && !row[1].contains(u','));
            rows.append({row[0], row[1]});
        }
        // Writing the rows just read through the test writer must give the bundled file's exact
        // bytes. This checks the reader and the writer against each other and against the script's
        // output.
        QCOMPARE(testutil::jet4Database(testutil::parkingSpecsTable(rows)), testutil::readFile(bundled));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMdbReader)
#include "tst_mdbreader.moc"
