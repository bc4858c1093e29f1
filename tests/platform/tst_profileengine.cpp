/*
 * Tests the profile engine that reads and edits bracketed-section key=value files. It covers reads
 * through getString, sectionKeys and ParsedFile, edits through writeString and replaceText, and
 * the Batch and Snapshot scopes. Files are Windows-1252 text, or UTF-16LE after a FF FE byte-order
 * mark, and every edit must leave all untouched bytes exactly as they were. The engine keeps
 * parsed files in a cache, so init clears it before each test and data row, and several tests
 * check the cache notices outside changes. A Batch on a file holds its writes in memory: reads see
 * them, while the disk changes only on commit. A Snapshot pins one version of a file for reading.
 */
#include "platform/ProfileEngine.h"

#include "TestUtil.h"

#include <QFileInfo>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <QTest>

using namespace platform::profile;

namespace {
// The buffer sizes passed to getString. longValueIsCut shows a 4096 buffer returns at most 4095
// characters of a value, and the names lists use the larger one.
constexpr Buffer kValue{4096};
constexpr Buffer kList{8192};

// A UTF-16LE file: its byte-order mark, then the text.
QByteArray utf16(QStringView text)
{
    // Writes the byte-order mark FF FE, then each UTF-16 code unit low byte first. A character
    // outside the BMP arrives as two QChar surrogates and so becomes four bytes.
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : text) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}

// A section of `keys` lines "k<i>=v<i>", enough for the key tables of long sections.
QByteArray longSection(const QByteArray& name, int keys)
{
    // For example, longSection("s", 2) gives "[s]\r\nk0=v0\r\nk1=v1\r\n", always with CRLF line
    // ends.
    QByteArray out = "[" + name + "]\r\n";
    for (int i = 0; i < keys; ++i)
        out += "k" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
    return out;
}

// Builds the list form getString returns when asked for names: each name followed by a NUL. {"a",
// "b"} gives "a\0b\0", and an empty list gives an empty string.
QString nulList(const QStringList& names)
{
    QString s;
    for (const QString& n : names)
        s += n + QChar(0);
    return s;
}
} // namespace

class TestProfileEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Writes the bytes into the test's temporary folder and returns the path. Calls without a name
    // all rewrite aircraft.cfg, so each data row starts from its own content.
    QString file(const QByteArray& bytes, const QString& name = QStringLiteral("aircraft.cfg"))
    {
        const QString f = m_tmp.path() + "/" + name;
        testutil::writeFile(f, bytes);
        return f;
    }

private slots:
    // QTest calls init before every test function and every data row. Clearing the cache keeps a
    // parse made in one case from answering reads in the next.
    void init() { clearCache(); }


    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QByteArray("[fltsim.0]\r\ntitle=Plane\r\n") << "fltsim.0" << "title" << "Plane";
        QTest::newRow("case of names") << QByteArray("[FltSim.0]\r\nTITLE=Plane\r\n") << "FLTSIM.0" << "title" << "Plane";
        // Blanks around the key and the value are dropped, including tabs and the vertical tab
        // before the line end.
        QTest::newRow("blanks around =") << QByteArray("[s]\r\n \t key \t=\t value \v\r\n") << "s" << "key" << "value";
        QTest::newRow("first = splits") << QByteArray("[s]\nk=a=b\n") << "s" << "k" << "a=b";
        // A value in matching quotes loses the quotes but keeps the blanks inside them. A
        // mismatched or lone quote is kept as plain text.
        QTest::newRow("double quotes") << QByteArray("[s]\nk=\" a b \"\n") << "s" << "k" << " a b ";
        QTest::newRow("single quotes") << QByteArray("[s]\nk='x'\n") << "s" << "k" << "x";
        QTest::newRow("mismatched quotes") << QByteArray("[s]\nk=\"x'\n") << "s" << "k" << "\"x'";
        QTest::newRow("lone quote") << QByteArray("[s]\nk=\"\n") << "s" << "k" << "\"";
        QTest::newRow("empty value") << QByteArray("[s]\nk=\n") << "s" << "k" << "";
        // "//" is no comment marker in a value, so the whole rest of the line is the value.
        QTest::newRow("no inline comments") << QByteArray("[s]\ntitle=My Plane // livery\n") << "s" << "title"
                                            << "My Plane // livery";
        QTest::newRow("semicolon line is comment") << QByteArray("[s]\n;k=1\nk=2\n") << "s" << "k" << "2";
        // A ';' after leading blanks still makes the line a comment, so k is not found and the
        // default "" comes back.
        QTest::newRow("indented comment") << QByteArray("[s]\n  ;k=1\n") << "s" << "k" << "";
        // '#' is ordinary text, so the key's name is "#k".
        QTest::newRow("hash is text") << QByteArray("[s]\n#k=1\n") << "s" << "#k" << "1";
        // Names compare without case, and the first matching key answers, so K=2 is never reached.
        QTest::newRow("first key wins") << QByteArray("[s]\nk=1\nK=2\n") << "s" << "k" << "1";
        // A plain read sees only the first section of a name. b, which exists only in the second
        // copy, reads as missing, and a reads as 1.
        QTest::newRow("first section wins") << QByteArray("[s]\na=1\n[S]\na=2\nb=3\n") << "s" << "b" << "";
        QTest::newRow("first section value") << QByteArray("[s]\na=1\n[S]\na=2\n") << "S" << "a" << "1";
        // A line without '=' defines no key.
        QTest::newRow("key without = unreadable") << QByteArray("[s]\nk\n") << "s" << "k" << "";
        QTest::newRow("empty key name") << QByteArray("[s]\n=v\n") << "s" << "" << "v";
        // Lines above the first header belong to no section that can be asked for.
        QTest::newRow("lines before header unreachable") << QByteArray("k=1\n[s]\n") << "s" << "k" << "";
        // Text after the closing ']' is ignored, and the first ']' ends the name, so "[a]b]" is
        // section a. A header with no ']' takes the rest of its line, trimmed, so "[ open " is
        // section open.
        QTest::newRow("header trailing text") << QByteArray("[s] junk\nk=1\n") << "s" << "k" << "1";
        QTest::newRow("header first bracket") << QByteArray("[a]b]\nk=1\n") << "a" << "k" << "1";
        QTest::newRow("header without bracket") << QByteArray("[ open \nk=1\n") << "open" << "k" << "1";
        QTest::newRow("empty section name") << QByteArray("[]\nk=1\n") << "" << "k" << "1";
        QTest::newRow("indented header") << QByteArray("  [s]\nk=1\n") << "s" << "k" << "1";
        // A lone CR also ends a line.
        QTest::newRow("cr only lines") << QByteArray("[s]\rk=1\r") << "s" << "k" << "1";
        QTest::newRow("no final line end") << QByteArray("[s]\r\nk=last") << "s" << "k" << "last";
        // The section and key names the caller passes are trimmed before matching.
        QTest::newRow("caller names lose spaces") << QByteArray("[s]\nk=1\n") << "  s " << " k  " << "1";
        // A UTF-8 byte-order mark is not recognised. The first line then does not start with '[',
        // so section s is never found.
        QTest::newRow("utf8 bom hides first header") << QByteArray("\xEF\xBB\xBF[s]\nk=1\n") << "s" << "k" << "";
        // Bytes are read as Windows-1252: E9 is é and 80 is €.
        QTest::newRow("cp1252 value") << QByteArray("[s]\nk=Caf\xE9 \x80\n") << "s" << "k" << "Café €";
        // 0x81 has no Windows-1252 character and comes back as U+0081.
        QTest::newRow("undefined cp1252 byte") << QByteArray("[s]\nk=a\x81z\n") << "s" << "k" << "a\u0081z";
        // The length 13 keeps the bytes after the NUL in the array. The value still stops at the
        // NUL.
        QTest::newRow("nul ends the value") << QByteArray("[s]\nk=ab\0cd\n", 13) << "s" << "k" << "ab";
        QTest::newRow("missing section") << QByteArray("[s]\nk=1\n") << "t" << "k" << "";
        QTest::newRow("missing key") << QByteArray("[s]\nk=1\n") << "s" << "x" << "";
        // Where '=' or ']' lies beyond 65,535 characters into its line.
        const QByteArray longName(70000, 'n');
        // The name is 70,000 characters long, so '=' and ']' sit at positions that do not fit in
        // 16 bits.
        QTest::newRow("far = of a long key name")
            << QByteArray("[s]\r\n" + longName + " = v\r\n") << "s" << QString::fromLatin1(longName) << "v";
        QTest::newRow("far ] of a long section name")
            << QByteArray("[" + longName + "]\r\nk=1\r\n") << QString::fromLatin1(longName) << "k"
            << "1";
        QTest::newRow("far = after blanks")
            << QByteArray("[s]\r\nk" + QByteArray(70000, ' ') + "=w\r\n") << "s"
            << "k"
            << "w";
    }
    // The default passed is "", so every missing section or key in the rows above reads as an
    // empty string.
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString f = file(content);
        QCOMPARE(getString(section, key, QStringLiteral(""), kValue, f), expected);
    }

    void utf16File()
    {
        QByteArray b("\xFF\xFE");
        // A range-for over the literal also visits its terminating NUL, which the test skips so it
        // is not written as two zero bytes.
        for (char16_t c : u"[s]\r\nk=\u4e00x\r\n")
            if (c) {
                b.append(static_cast<char>(c & 0xFF));
                b.append(static_cast<char>(c >> 8));
            }
        const QString f = file(b);
        QCOMPARE(getString("s", "k", "", kValue, f), QStringView(u"\u4e00x").toString());
        // The new line is written as UTF-16 like the rest of the file, and reads back through the
        // same decoding.
        QVERIFY(writeString("s", "n", QStringView(u"\u00e9\u4e01").toString(), f).ok);
        QCOMPARE(getString("s", "n", "", kValue, f), QStringView(u"\u00e9\u4e01").toString());
        // The file still begins with its original bytes, mark and lines alike, so the new key was
        // added after them.
        QVERIFY(testutil::readFile(f).startsWith(b));
    }

    // A kept parse reads a section as sectionKeys does, whole or key by key.
    void parsedFileReadsAsSectionKeys_data()
    {
        // Each row compares a ParsedFile against sectionKeys for the same section, occurrence and
        // buffer size. That includes duplicate keys, quotes, NULs, comments, an empty key name,
        // cut values and UTF-16 names that differ only in case.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("buffer");
        // The explicit length 39 keeps the NUL inside "a\0b" in the file.
        QTest::newRow("duplicates in other case, quotes, blanks")
            << QByteArray("[s]\nTitle = \"A\" \ntitle=B\n x =1\nk=a\0b\n;c=1\n=e\n", 39) << "s" << 0 << 4096;
        QTest::newRow("second copy") << QByteArray("[s]\na=1\n[S]\na=2\nA=3\n") << "s" << 1 << 4096;
        // 70 keys and then a second K5 make a long section in which one name appears twice.
        QTest::newRow("long section with a duplicate")
            << longSection("s", 70) + "K5=late\r\n" << "s" << 0 << 4096;
        // With a 4-byte buffer, values are cut just as getString cuts them. A zero buffer is also
        // allowed.
        QTest::newRow("values cut to the buffer") << QByteArray("[s]\nk=abcdef\nn=\n") << "s" << 0 << 4;
        QTest::newRow("no buffer") << QByteArray("[s]\nk=abcdef\n") << "s" << 0 << 0;
        QTest::newRow("utf-16") << utf16(u"[s]\r\n\u00c9=1\r\n\u00e9=2\r\n") << "s" << 0 << 4096;
        QTest::newRow("missing section") << QByteArray("[s]\nk=1\n") << "t" << 0 << 4096;
    }
    // sectionKeys is taken as the reference. A ParsedFile of the same file must give the same
    // list, whether read whole through keysAt or rebuilt one key at a time through forEachKeyName
    // and valueAt.
    void parsedFileReadsAsSectionKeys()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(int, occurrence);
        QFETCH(int, buffer);
        const QString f = file(content);
        const QList<QPair<QString, QString>> expected = sectionKeys(section, {buffer}, f, occurrence);
        const ParsedFile parsed = ParsedFile::of(f);
        const int place = parsed.find(section, occurrence);
        // find gives a negative place only for the row whose section is missing.
        QCOMPARE(place < 0, expected.isEmpty() && section == u"t");
        QCOMPARE(parsed.keysAt(place, {buffer}), expected);
        QList<QPair<QString, QString>> byKey;
        // Calls back once per key name in the section, in file order. The value for each name is
        // then fetched by valueAt.
        parsed.forEachKeyName(place, [&](QStringView key) {
            byKey.append({key.toString(), parsed.valueAt(place, key, {buffer})});
        });
        QCOMPARE(byKey, expected);
        // The parse stays as it was read, whatever is written afterwards.
        QVERIFY(writeString(section, QStringLiteral("added"), QStringLiteral("1"), f).ok);
        // A ParsedFile keeps what it read. A later writeString to the file does not change it.
        QCOMPARE(parsed.keysAt(place, {buffer}), expected);
    }

    // A parse kept while a batch is open stays as it was taken, whatever the
    // batch writes afterwards.
    void parsedFileTakenInBatchStays()
    {
        // In a Batch the first write is pending when the parse is taken. The parse therefore sees
        // a=2, and later writes in the same batch, a=3 and deleting section s, stay out of it.
        const QString f = file("[s]\r\na=1\r\n[t]\r\nb=2\r\n", "kept.cfg");
        Batch batch(f);
        QVERIFY(writeString("s", "a", "2", f).ok);
        const ParsedFile parsed = ParsedFile::of(f);
        QVERIFY(writeString("s", "a", "3", f).ok);
        // A null key deletes the whole section s from the batch's pending content.
        QVERIFY(writeString("s", QString(), QString(), f).ok);
        // Places count sections in file order: s is at 0 and t at 1.
        QCOMPARE(parsed.find("s"), 0);
        QCOMPARE(parsed.valueAt(0, u"a", kValue), QStringLiteral("2"));
        QCOMPARE(parsed.keysAt(1, kValue), (QList<QPair<QString, QString>>{{"b", "2"}}));
        // Live reads follow the batch, in which s is gone, so the default "-" comes back.
        QCOMPARE(getString("s", "a", "-", kValue, f), QStringLiteral("-"));
        QVERIFY(batch.commit().ok);
    }

    // Sections found by name stay found, in file order, while a batch adds
    // many more (the name table grows) and deletes some (it is built anew).
    void manySectionsKeepTheirOrder()
    {
        // 300 sections alternate "[s<i>]" for even i and "[Copy]" for odd i. Copy number c
        // therefore holds n=2c+1; for example, copy 29 comes from i = 59.
        QByteArray content;
        for (int i = 0; i < 300; ++i)
            content += (i % 2 ? QByteArray("[Copy]") : "[s" + QByteArray::number(i) + "]") + "\r\nn=" +
                       QByteArray::number(i) + "\r\n";
        const QString f = file(content);
        {
            // Inside one batch, 400 new sections are added and s10 is deleted. The reads after
            // commit check that lookups still find each section and each Copy by its place in file
            // order.
            Batch batch(f);
            for (int i = 0; i < 400; ++i) // past the table's first size
                QVERIFY(writeString(QStringLiteral("new%1").arg(i), "n", QString::number(i), f).ok);
            QVERIFY(writeString("s10", QString(), QString(), f).ok);
            QVERIFY(batch.commit().ok);
        }
        // "NEW%1" is matched without case against the "new%1" sections written above.
        for (int i = 0; i < 400; i += 37)
            QCOMPARE(getString(QStringLiteral("NEW%1").arg(i), "n", "", kValue, f), QString::number(i));
        for (int copy = 0; copy < 150; copy += 29)
            QCOMPARE(getString("copy", "n", "", kValue, f, copy), QString::number(2 * copy + 1));
        // The deleted s10 reads as the default, while its neighbour s12 is untouched.
        QCOMPARE(getString("s10", "n", "-", kValue, f), QStringLiteral("-"));
        QCOMPARE(getString("s12", "n", "", kValue, f), QStringLiteral("12"));
    }

    // The single reads that writes use before they write.
    void keyLineAndSectionNames()
    {
        const QString f = file("[s]\r\nk = \"v\"\r\n[S]\r\nK=w\r\n[]\r\n");
        // The section name is trimmed and matched without case. value is the unquoted value, quote
        // is the quote character that was removed, and text is the whole line as it stands in the
        // file.
        const std::optional<FileLine> first = readKeyLine(f, " s ", "K", 0);
        QVERIFY(first);
        QCOMPARE(first->value, QStringLiteral("v"));
        QCOMPARE(first->quote, QChar(u'"'));
        QCOMPARE(first->text, QStringLiteral("k = \"v\""));
        // Occurrence 1 is the second copy, [S], whose K=w matches k without case. Occurrence 2
        // does not exist.
        QCOMPARE(readKeyLine(f, "s", "k", 1)->value, QStringLiteral("w"));
        QVERIFY(!readKeyLine(f, "s", "x", 0));
        QVERIFY(!readKeyLine(f, "s", "k", 2));
        QStringList names;
        // Fills names with every header in file order, duplicates and the empty name of "[]"
        // included. It returns no lines, only whether the file exists.
        const FileLines read = readSectionNames(f, &names);
        QVERIFY(read.exists && read.lines.isEmpty());
        QCOMPARE(names, (QStringList{"s", "S", ""}));
        QCOMPARE(names, sectionNames(f));
        // names still holds three entries here. A missing file empties it and reports no error,
        // since a missing file is not a failure.
        const FileLines gone = readSectionNames(f + "x", &names);
        QVERIFY(!gone.exists && gone.error.isEmpty() && names.isEmpty());
        QVERIFY(!readKeyLine(f + "x", "s", "k", 0));
    }

    void lists_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section"); // null: section names
        QTest::addColumn<QStringList>("expected");
        // A null section asks for all section names: in file order, duplicates kept, and an empty
        // name included.
        QTest::newRow("sections in file order with duplicates")
            << QByteArray("[b]\n[A]\n[b]\n[]\n") << QString() << QStringList{"b", "A", "b", ""};
        // Key names come as spelled in the file. Duplicates and the empty name of "=x" are
        // included, and the comment line and the line without '=' are skipped.
        QTest::newRow("keys spelled as in file")
            << QByteArray("[s]\nTitle=1\n;c=1\nnoeq\nmodel=2\n=x\nmodel=3\n") << "S"
            << QStringList{"Title", "model", "", "model"};
        QTest::newRow("keys of first section only")
            << QByteArray("[s]\na=1\n[s]\nb=2\n") << "s" << QStringList{"a"};
        QTest::newRow("section without keys") << QByteArray("[s]\n[t]\nk=1\n") << "s" << QStringList{};
        QTest::newRow("missing section") << QByteArray("[s]\n") << "x" << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QString() << QStringList{};
    }
    // A null key makes getString return the NUL-ended names list, compared against nulList of the
    // expected names.
    void lists()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QStringList, expected);
        const QString f = file(content);
        QCOMPARE(getString(section, QString(), "", kList, f), nulList(expected));
    }

    // A missing file gives the default for a single value, but an empty string, not the default,
    // for both kinds of list.
    void missingFileGivesDefaultAndEmptyLists()
    {
        const QString f = m_tmp.path() + "/none.cfg";
        QCOMPARE(getString("s", "k", "dflt", kValue, f), QStringLiteral("dflt"));
        QCOMPARE(getString(QString(), QString(), "", kList, f), QString());
        QCOMPARE(getString("s", QString(), "", kList, f), QString());
    }

    void truncation_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        // Names "ab" and "cd": the list is "ab\0cd\0" (6), needing 7 with its end.
        QTest::newRow("fits with room") << 8 << QString("ab") + QChar(0) + "cd" + QChar(0);
        QTest::newRow("fits exactly") << 7 << QString("ab") + QChar(0) + "cd" + QChar(0);
        // Otherwise size - 2 characters come back: the cut name has no NUL after it.
        QTest::newRow("names fill buffer") << 6 << QString("ab") + QChar(0) + "c";
        QTest::newRow("cut after first nul") << 5 << QString("ab") + QChar(0);
        QTest::newRow("cut inside first") << 4 << QString("ab");
        // size 2 leaves room for size - 2 = 0 characters, so nothing comes back.
        QTest::newRow("tiny") << 2 << QString();
    }
    void truncation()
    {
        QFETCH(int, size);
        QFETCH(QString, expected);
        const QString f = file("[s]\nab=1\ncd=2\n");
        QCOMPARE(getString("s", QString(), "", Buffer{size}, f), expected);
    }

    // With a 4096 buffer one place is kept back, so values of 5,000 and 200,000 characters both
    // come back as 4095.
    void longValueIsCut()
    {
        const QByteArray v(5000, 'x');
        const QString f = file("[s]\nk=" + v + "\n");
        QCOMPARE(getString("s", "k", "", kValue, f).size(), 4095);
        const QByteArray huge(200000, 'y');
        const QString g = file("[s]\nk=" + huge + "\nz=1\n", "g.cfg");
        QCOMPARE(getString("s", "k", "", kValue, g).size(), 4095);
        // The 200,000-character line does not hide the key on the line after it.
        QCOMPARE(getString("s", "z", "", kValue, g), QStringLiteral("1"));
    }

    void writes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");   // null: delete the section
        QTest::addColumn<QString>("value"); // null: delete the key
        QTest::addColumn<QByteArray>("after");

        const QString null;
        // The line is kept up to and including '=', with the blank before it. Everything after
        // '=', the old "// c" included, is replaced by the new value.
        QTest::newRow("replace keeps up to =")
            << QByteArray("[s]\r\ntitle = Old // c\r\nx=1\r\n") << "s" << "title" << "New"
            << QByteArray("[s]\r\ntitle =New\r\nx=1\r\n");
        // A key is found without case and is rewritten with the section's and key's spelling from
        // the file.
        QTest::newRow("replace keeps file spelling")
            << QByteArray("[FLTSIM.0]\r\nTitle=a\r\n") << "fltsim.0" << "title" << "b"
            << QByteArray("[FLTSIM.0]\r\nTitle=b\r\n");
        QTest::newRow("replace empty value")
            << QByteArray("[s]\nk=v\n") << "s" << "k" << "" << QByteArray("[s]\nk=\n");
        QTest::newRow("replace first of duplicates")
            << QByteArray("[s]\nk=1\nk=2\n") << "s" << "k" << "9" << QByteArray("[s]\nk=9\nk=2\n");
        // A new key goes after the section's last key line, ahead of the comments and blank lines
        // that follow it.
        QTest::newRow("add after last key before comments and blanks")
            << QByteArray("[s]\r\na=1\r\n; note\r\n\r\n[t]\r\n") << "s" << "b" << "2"
            << QByteArray("[s]\r\na=1\r\nb=2\r\n; note\r\n\r\n[t]\r\n");
        // A section with no keys gets the new key right after its header.
        QTest::newRow("add to empty section after header")
            << QByteArray("[s]\n\n[t]\n") << "s" << "k" << "v" << QByteArray("[s]\nk=v\n\n[t]\n");
        // A file whose lines end only in LF gets LF. A file with any CRLF gets CRLF.
        QTest::newRow("add into lf file uses lf")
            << QByteArray("[s]\na=1\n") << "s" << "b" << "2" << QByteArray("[s]\na=1\nb=2\n");
        QTest::newRow("add into mixed file uses crlf")
            << QByteArray("[s]\na=1\r\n") << "s" << "b" << "2" << QByteArray("[s]\na=1\r\nb=2\r\n");
        // When the last line has no line end, one is put before the added line, and the file still
        // ends without one.
        QTest::newRow("add after last line without end")
            << QByteArray("[s]\r\na=1") << "s" << "b" << "2" << QByteArray("[s]\r\na=1\r\nb=2");
        // Replacing a value on an unended last line ends that line with the file's line end.
        QTest::newRow("replace on last line without end adds the file's line end")
            << QByteArray("[SectionName]\r\nTestKey=TestValue") << "SectionName" << "TestKey" << "V2"
            << QByteArray("[SectionName]\r\nTestKey=V2\r\n");
        // With duplicate sections, a new key goes into the first copy.
        QTest::newRow("add to duplicate goes to first")
            << QByteArray("[s]\na=1\n[s]\nb=2\n") << "s" << "c" << "3"
            << QByteArray("[s]\na=1\nc=3\n[s]\nb=2\n");
        // A missing section is appended at the end of the file, header first, then the key.
        QTest::newRow("new section at end")
            << QByteArray("[s]\r\na=1\r\n") << "general" << "atc_type" << "BOEING"
            << QByteArray("[s]\r\na=1\r\n[general]\r\natc_type=BOEING\r\n");
        // In an LF file, the unended last line gets LF before the new section, and the new lines
        // end in LF too.
        QTest::newRow("new section after missing line end")
            << QByteArray("[s]\na=1") << "t" << "k" << "v" << QByteArray("[s]\na=1\n[t]\nk=v\n");
        // The value is written exactly as given, with no quoting or trimming.
        QTest::newRow("value written as given")
            << QByteArray("[s]\n") << "s" << "k" << " \"q\" // c " << QByteArray("[s]\nk= \"q\" // c \n");
        // Deleting matches the key without case and removes its whole line with its line end.
        QTest::newRow("delete key line")
            << QByteArray("[s]\r\na=1\r\nb=2\r\n") << "s" << "A" << null << QByteArray("[s]\r\nb=2\r\n");
        QTest::newRow("delete last key keeps header")
            << QByteArray("[s]\na=1\n[t]\n") << "s" << "a" << null << QByteArray("[s]\n[t]\n");
        QTest::newRow("delete missing key no change")
            << QByteArray("[s]\na=1\n") << "s" << "zz" << null << QByteArray("[s]\na=1\n");
        // Deleting a section removes its header and key lines. Its comments and blank lines stay
        // where they were.
        QTest::newRow("delete section keeps comments and blanks")
            << QByteArray("[a]\nx=1\n[s]\nk=1\n; c\n\nm=2\n[t]\ny=1\n") << "S" << null << null
            << QByteArray("[a]\nx=1\n; c\n\n[t]\ny=1\n");
        // Only the first copy of a duplicated section is deleted.
        QTest::newRow("delete first duplicate section only")
            << QByteArray("[s]\na=1\n[s]\nb=2\n") << "s" << null << null << QByteArray("[s]\nb=2\n");
        QTest::newRow("delete missing section no change")
            << QByteArray("[s]\na=1\n") << "q" << null << null << QByteArray("[s]\na=1\n");
        // The length 22 keeps the NUL in the file. The NUL, the "\r\r\n" and the bytes outside
        // Windows-1252 on other lines must stay as they are.
        QTest::newRow("odd bytes elsewhere untouched")
            << QByteArray("x\0y\r\n[s]\r\na=1\r\r\n\x81\x8D=\x9D\n", 22) << "s" << "a" << "2"
            << QByteArray("x\0y\r\n[s]\r\na=2\r\r\n\x81\x8D=\x9D\n", 22);
        // A NUL ends a section's name, not its header line: the line's bytes stay.
        QTest::newRow("nul in header: replace")
            << QByteArray("[s\0x] y\r\na=1\r\n", 14) << "s" << "a" << "2" << QByteArray("[s\0x] y\r\na=2\r\n", 14);
        // With no line end anywhere in the file, the added line uses CRLF, the same as a new file.
        QTest::newRow("nul in header: add after a last line without end")
            << QByteArray("[s\0x]z", 6) << "s" << "k" << "v" << QByteArray("[s\0x]z\r\nk=v", 11);
        // Both headers name section s up to the NUL, so the first one is the copy deleted.
        QTest::newRow("nul in header: delete section")
            << QByteArray("[s\0x]\na=1\n[s\0y]\nb=2\n", 20) << "s" << null << null << QByteArray("[s\0y]\nb=2\n", 10);
        // The added "[k=v" line begins with '[', so once written it reads as a header. The file is
        // re-read so that later lookups see it that way.
        QTest::newRow("nul in header: key name beginning with [ reparses")
            << QByteArray("[s\0x]\na=1\n", 10) << "s" << "[k" << "v" << QByteArray("[s\0x]\na=1\n[k=v\n", 15);
        const QByteArray longName(70000, 'n');
        // The '=' lies more than 65,535 characters into the line. The kept part must still reach
        // it exactly.
        QTest::newRow("replace keeps a far =")
            << QByteArray("[s]\r\n" + longName + " =old\r\nx=1\r\n") << "s" << QString::fromLatin1(longName)
            << "new" << QByteArray("[s]\r\n" + longName + " =new\r\nx=1\r\n");
        QTest::newRow("add after a last line without end keeps its far =")
            << QByteArray("[s]\r\n" + longName + "=1") << "s"
            << "b"
            << "2" << QByteArray("[s]\r\n" + longName + "=1\r\nb=2");
        // UTF-16 files are kept as their bytes too: names compared without
        // case, edits encoded as the file is, an odd last byte kept.
        QTest::newRow("replace, name in other case")
            << utf16(u"[\u00c9t\u00e9]\r\nK\u00c9Y=old\r\n") << QStringView(u"\u00e9T\u00c9").toString()
            << QStringView(u"k\u00e9y").toString() << QStringView(u"\u4e00").toString()
            << utf16(u"[\u00c9t\u00e9]\r\nK\u00c9Y=\u4e00\r\n");
        // A UTF-16 file uses LF line ends the same way a byte file does when all its lines end in
        // LF.
        QTest::newRow("add key, lf file") << utf16(u"[s]\na=1\n") << "s" << "b" << "2" << utf16(u"[s]\na=1\nb=2\n");
        QTest::newRow("new section") << utf16(u"[s]\r\na=1") << "t" << "k" << "v"
                                     << utf16(u"[s]\r\na=1\r\n[t]\r\nk=v\r\n");
        QTest::newRow("delete section") << utf16(u"[s]\r\na=1\r\n[t]\r\nb=2\r\n") << "S" << null << null
                                        << utf16(u"[t]\r\nb=2\r\n");
        // The trailing 'x' is half a UTF-16 unit. It is not part of any line, and it stays at the
        // end after the edit.
        QTest::newRow("odd last byte kept") << utf16(u"[s]\r\na=1\r\n") + 'x' << "s" << "a" << "9"
                                            << utf16(u"[s]\r\na=9\r\n") + 'x';
        // K39 matches k39 without case, and only that line's value changes in the long section.
        QTest::newRow("long section") << utf16(QString::fromLatin1(longSection("s", 40))) << "s" << "K39" << "w"
                                      << utf16(QString::fromLatin1(longSection("s", 40)).replace("k39=v39", "k39=w"));
        // The 256 byte values, each once, after the section. An edit above them must not touch
        // them.
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte += char(b);
        QTest::newRow("every byte value untouched")
            << QByteArray("[s]\na=1\n") + everyByte << "s" << "a" << "2" << QByteArray("[s]\na=2\n") + everyByte;
    }
    // Applies one write to a fresh file and compares the whole file, byte for byte, with the
    // expected result.
    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString f = file(before);
        const WriteResult r = writeString(section, key, value, f);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(testutil::readFile(f), after);
    }

    // A section name that stands more than once: each copy is read and
    // written by its occurrence; every other line stays byte for byte.
    void sectionCopies_data()
    {
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: delete the key
        QTest::addColumn<QString>("read");  // the copy's value before the write
        QTest::addColumn<QByteArray>("after"); // empty: the write is refused

        // The file's start, up to the second copy, which stays the same in every row after the
        // first.
        const QByteArray head = "[s]\r\na=1\r\n[t]\r\nx=0\r\n";
        // Occurrence 0 is the first [s], occurrence 1 is [S], and occurrence 2 is the last [s],
        // whose line b=3 has no line end.
        QTest::newRow("first copy") << 0 << "a" << "9" << "1" << QByteArray("[s]\r\na=9\r\n[t]\r\nx=0\r\n[S]\r\na=2\r\n; c\r\n[s]\r\nb=3");
        QTest::newRow("second copy, other spelling")
            << 1 << "A" << "9" << "2" << head + "[S]\r\na=9\r\n; c\r\n[s]\r\nb=3";
        // A new key in copy 1 goes after its last key a=2, ahead of its comment.
        QTest::newRow("second copy, new key before its comment")
            << 1 << "n" << "v" << "" << head + "[S]\r\na=2\r\nn=v\r\n; c\r\n[s]\r\nb=3";
        QTest::newRow("second copy, key deleted") << 1 << "a" << QString() << "2" << head + "[S]\r\n; c\r\n[s]\r\nb=3";
        // Replacing b on the unended last line adds CRLF. Adding c instead puts CRLF before the
        // new line and leaves the file unended.
        QTest::newRow("third copy, last line") << 2 << "b" << "5" << "3" << head + "[S]\r\na=2\r\n; c\r\n[s]\r\nb=5\r\n";
        QTest::newRow("third copy, new key after last line")
            << 2 << "c" << "4" << "" << head + "[S]\r\na=2\r\n; c\r\n[s]\r\nb=3\r\nc=4";
        // Occurrence 3 does not exist, so the write is refused and the file keeps its bytes. A
        // missing section at occurrence 0 is created instead.
        QTest::newRow("fourth copy does not exist") << 3 << "a" << "1" << "" << QByteArray();
    }
    void sectionCopies()
    {
        QFETCH(int, occurrence);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, read);
        QFETCH(QByteArray, after);
        const QByteArray before = "[s]\r\na=1\r\n[t]\r\nx=0\r\n[S]\r\na=2\r\n; c\r\n[s]\r\nb=3";
        const QString f = file(before, "copies.cfg");
        QCOMPARE(getString("s", key, "", kValue, f, occurrence), read);
        const WriteResult r = writeString("s", key, value, f, occurrence);
        // Only the refused row expects ok to be false, and then the file must still be before.
        QCOMPARE(r.ok, !after.isEmpty());
        QCOMPARE(testutil::readFile(f), after.isEmpty() ? before : after);
        if (r.ok && !value.isNull())
            QCOMPARE(getString("s", key, "", kValue, f, occurrence), value);
    }

    // A batch edits the parsed file in place; what it lands must be exactly
    // what the same writes made one by one would have made.
    void batchMatchesSingleWrites_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("utf16");
        // Mixes comments, a blank line, two copies of s and an unended last line.
        const QByteArray body = ";top\r\n[s]\r\na=1\r\n\r\n[t]\r\nk=1\r\n; c\r\n[S]\r\na=2";
        QTest::newRow("crlf, no final line end") << body << false;
        QTest::newRow("lf") << QByteArray(body).replace("\r\n", "\n") + "\n" << false;
        // The same body with CR-only line ends. An empty file is also tested, and the UTF-16 row
        // below is built from the same body.
        QTest::newRow("cr only") << QByteArray(body).replace("\r\n", "\r") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("utf-16") << body << true;
    }
    void batchMatchesSingleWrites()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, utf16);
        if (utf16) {
            // The body is ASCII, so each byte followed by a zero byte is its UTF-16LE form. The
            // trailing 'x' leaves an odd last byte.
            QByteArray wide("\xFF\xFE");
            for (char c : before)
                wide += QByteArray(1, c) + QByteArray(1, '\0');
            before = wide + "x"; // an odd last byte stays too
        }
        struct W
        {
            const char* section;
            const char* key;
            const char* value;
            int occurrence;
        };
        // Replaces, adds and deletes of keys and a section, a key name starting with '[', a new
        // section, and writes to occurrence 1 made both before and after other changes. Some
        // writes may be refused. done records each result, and the batch must give the same
        // results.
        const QList<W> writes = {{"s", "a", "9", 0},    {"s", "a", "8", 1},   {"s", "b", "2", 1},
                                 {"t", "[odd", "v", 0}, {"t", "k", nullptr, 0}, {"new", "n", "1", 0},
                                 {"t", nullptr, nullptr, 0}, {"s", "c", "3", 0}, {"new", "m", "2", 0},
                                 {"s", "a", "7", 1}};
        const auto apply = [&](const QString& f) {
            QList<bool> done;
            for (const W& w : writes) {
                const QString key = w.key ? QString::fromLatin1(w.key) : QString();
                const QString value = w.value ? QString::fromLatin1(w.value) : QString();
                done.append(writeString(QString::fromLatin1(w.section), key, value, f, w.occurrence).ok);
            }
            return done;
        };
        // one gets each write applied directly, one by one. all gets the same writes through a
        // Batch.
        const QString one = file(before, "one.cfg");
        const QList<bool> doneOne = apply(one);
        const QString all = file(before, "all.cfg");
        {
            Batch b(all);
            QCOMPARE(apply(all), doneOne);
            // Reads inside the batch already see its pending writes, so they match the file
            // written one by one.
            QCOMPARE(getString("s", "a", "", kValue, all, 1), getString("s", "a", "", kValue, one, 1));
            // Nothing reaches the disk before commit.
            QCOMPARE(testutil::readFile(all), before);
            QVERIFY(b.commit().ok);
        }
        // After commit, the batch's file must be byte for byte what the single writes made.
        QCOMPARE(testutil::readFile(all), testutil::readFile(one));
    }

    // A whole-file rewrite encodes its text as the file is and keeps what
    // no text holds: the byte-order mark and a UTF-16 file's odd last byte.
    void replaceTextKeepsEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const auto utf16 = [](QStringView text) {
            QByteArray out("\xFF\xFE");
            for (QChar c : text)
                out += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
            return out;
        };
        // replaceText gets text with é. A Windows-1252 file stores it as E9. A UTF-16 file keeps
        // its mark and stores the text as UTF-16LE, and a trailing odd byte stays after it.
        QTest::newRow("windows-1252") << QByteArray("[s]\r\na=1\r\n") << QByteArray("[t]\r\nb=\xE9\r\n");
        QTest::newRow("utf-16") << utf16(u"[s]\r\na=1\r\n") << utf16(u"[t]\r\nb=\u00e9\r\n");
        QTest::newRow("utf-16, odd last byte") << utf16(u"[s]\r\na=1\r\n") + 'x'
                                              << utf16(u"[t]\r\nb=\u00e9\r\n") + 'x';
    }
    void replaceTextKeepsEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString f = file(before);
        const WriteResult r = replaceText(f, QStringView(u"[t]\r\nb=\u00e9\r\n").toString());
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(testutil::readFile(f), after);
    }

    void createsNewFileButNotFolder()
    {
        const QString f = m_tmp.path() + "/new.cfg";
        // A new file is created with CRLF line ends.
        QVERIFY(writeString("s", "k", "v", f).ok);
        QCOMPARE(testutil::readFile(f), QByteArray("[s]\r\nk=v\r\n"));
        // A missing folder is not created, and the write fails without leaving a file behind.
        const QString g = m_tmp.path() + "/nofolder/new.cfg";
        QVERIFY(!writeString("s", "k", "v", g).ok);
        QVERIFY(!QFileInfo::exists(g));
    }

    void refusedWritesChangeNothing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("read-only file") << "v";
        // U+4E00 has no Windows-1252 byte, and the file has no UTF-16 mark, so the value cannot be
        // written.
        QTest::newRow("unencodable text") << QStringView(u"\u4e00").toString();
        // A value with a line break, and a header line after it, is refused instead of being
        // written.
        QTest::newRow("line break in value") << "a\r\n[evil]";
    }
    void refusedWritesChangeNothing()
    {
        QFETCH(QString, value);
        const QByteArray before("[s]\r\nk=old\r\n");
        const QString f = file(before);
        // Only this row makes the file read-only. The other two are refused for their value alone.
        if (QString(QTest::currentDataTag()) == "read-only file")
            testutil::setMode(f, 0444);
        const WriteResult r = writeString("s", "k", value, f);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(testutil::readFile(f), before);
        // Write permission comes back because later rows and tests rewrite aircraft.cfg through
        // file().
        testutil::setMode(f, 0644);
    }

    void resolvesNameWithoutCase()
    {
        // The real file's folder and name differ from the path asked only in letter case.
        const QString real = file("[s]\nk=1\n", "Sub/Aircraft.CFG");
        const QString asked = m_tmp.path() + "/sub/aircraft.cfg";
        QCOMPARE(getString("s", "k", "", kValue, asked), QStringLiteral("1"));
        QVERIFY(writeString("s", "k", "2", asked).ok);
        QCOMPARE(testutil::readFile(real), QByteArray("[s]\nk=2\n"));
        // A write to the path asked must update the real file. It must not create a second file,
        // unless the filesystem itself ignores case and both names are one file.
        QVERIFY(!QFileInfo::exists(asked) || QFileInfo(asked).canonicalFilePath() == QFileInfo(real).canonicalFilePath());
    }

    void seesChangesMadeByOthers()
    {
        const QString f = file("[s]\nk=1\n");
        // This read fills the cache. The rewrite below keeps the same size, so the cache must
        // still notice the new content.
        QCOMPARE(getString("s", "k", "", kValue, f), QStringLiteral("1"));
        // Same size, rewritten behind the cache's back.
        testutil::writeFile(f, "[s]\nk=2\n");
        QCOMPARE(getString("s", "k", "", kValue, f), QStringLiteral("2"));
        // The engine's own write is seen by the next read as well.
        QVERIFY(writeString("s", "k", "3", f).ok);
        QCOMPARE(getString("s", "k", "", kValue, f), QStringLiteral("3"));
    }

    void batchLandsWholeOrNotAtAll()
    {
        const QByteArray before("[s]\r\na=1\r\n");
        const QString f = file(before, "batch.cfg");
        {
            // Writes in the batch touch both an existing and a new section.
            Batch b(f);
            QVERIFY(writeString("s", "a", "2", f).ok);
            QVERIFY(writeString("t", "k", "v", f).ok);
            // Reads see the pending content, the file is still the old one.
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("2"));
            QCOMPARE(testutil::readFile(f), before);
        } // dropped without commit
        // The batch was dropped without commit, so the disk and later reads are both back to a=1.
        QCOMPARE(testutil::readFile(f), before);
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("1"));
        {
            Batch b(f);
            QVERIFY(writeString("s", "a", "2", f).ok);
            QVERIFY(writeString("t", "k", "v", f).ok);
            QVERIFY(b.commit().ok);
        }
        // The commit lands both writes at once, the new section t at the end.
        QCOMPARE(testutil::readFile(f), QByteArray("[s]\r\na=2\r\n[t]\r\nk=v\r\n"));
        // A read-only file refuses the commit and stays as it was.
        testutil::setMode(f, 0444);
        {
            Batch b(f);
            QVERIFY(writeString("s", "a", "3", f).ok);
            // Writes are accepted while pending, but the commit onto the read-only file fails.
            QVERIFY(!b.commit().ok);
        }
        testutil::setMode(f, 0644);
        // After the failed commit, reads show the file as it is on disk, still a=2.
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("2"));
        // Other files are written directly while a batch runs.
        const QString g = file("[x]\r\n", "other.cfg");
        {
            // The batch is on f, but a write to g goes straight to disk.
            Batch b(f);
            QVERIFY(writeString("x", "y", "1", g).ok);
            QCOMPARE(testutil::readFile(g), QByteArray("[x]\r\ny=1\r\n"));
        }
    }

    void nestedBatchIsInertAndSaysSo()
    {
        const QString f = file("[s]\r\na=1\r\n", "nested.cfg");
        // The inner batch is opened on the same file while the outer one has a pending write.
        Batch outer(f);
        QVERIFY(writeString("s", "a", "2", f).ok);
        {
            Batch inner(f);
            // A commit of the inner batch fails, because that batch made no write of its own.
            QVERIFY(!inner.commit().ok); // never reports a write it did not make
        }
        // The outer batch still holds its pending write and lands it.
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("2"));
        QCOMPARE(testutil::readFile(f), QByteArray("[s]\r\na=1\r\n"));
        QVERIFY(outer.commit().ok);
        QCOMPARE(testutil::readFile(f), QByteArray("[s]\r\na=2\r\n"));
    }

    void freshFilesAreNotCachedBlindly()
    {
        // Two versions of the same size with the same time stamp: only a file
        // changed long enough ago is trusted by its identity.
        const QString f = file("[s]\r\na=1\r\n", "racy.cfg");
        // utimensat takes the access time first and the modification time second. Both are set to
        // the same moment, now, before and after the rewrite.
        struct timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[1] = times[0];
        ::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), times, 0);
        // This read caches a parse of a=1.
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("1"));
        testutil::writeFile(f, "[s]\r\na=2\r\n");
        ::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), times, 0);
        // The rewrite keeps the size, and the time stamps are put back, but the file changed only
        // now, so a=2 must still be read.
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("2"));
    }

    void snapshotReadsOneVersion()
    {
        const QString f = file("[s]\r\na=1\r\n", "snap.cfg");
        {
            // While the snapshot lives, reads of f keep the version they first saw.
            Snapshot snap(f);
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("1"));
            testutil::writeFile(f, "[s]\r\na=2\r\n"); // another program
            // The outside rewrite is ignored inside the snapshot.
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("1"));
            QVERIFY(writeString("s", "a", "3", f).ok); // our own write is seen
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("3"));
        }
        testutil::writeFile(f, "[s]\r\na=4\r\n");
        // Once the snapshot ends, reads follow the disk again.
        QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("4"));
    }

    // Validation reads the file once and hands the bytes to its snapshot.
    void snapshotParsesTheBytesItIsGiven()
    {
        const QString f = file("[s]\r\na=disk\r\n", "given.cfg");
        // The cache is cleared here, so no parse of the disk's a=disk is held and the given bytes
        // are what the snapshot reads.
        clearCache();
        {
            Snapshot snap(f, "[s]\r\na=given\r\n");
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("given"));
            // The write goes to disk, and later reads see a=3, not the given bytes.
            QVERIFY(writeString("s", "a", "3", f).ok); // a write ends the given bytes
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("3"));
        }
        {
            // A parse the cache holds for the file as it is now comes first.
            Snapshot snap(f, "[s]\r\na=stale\r\n");
            // The cache holds the parse made by the write, which matches the file now, so it wins
            // over the stale bytes given.
            QCOMPARE(getString("s", "a", "", kValue, f), QStringLiteral("3"));
        }
        QCOMPARE(testutil::readFile(f), QByteArray("[s]\r\na=3\r\n"));
    }

    // A file larger than a line's 32-bit positions reach is refused whole
    // (sparse here): no read finds a section at a wrapped place, no write
    // rewrites the file.
    void fileBeyondFourGiBIsRefused()
    {
        const QString f = m_tmp.path() + "/huge.cfg";
        // 2^32 bytes: the second section starts past what 32-bit positions can reach.
        const qint64 tail = qint64(1) << 32;
        {
            QFile out(f);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.write("[a]\r\nx=1\r\n") > 0);
            // resize extends the file with a hole, so little disk space is used. The seek puts the
            // last lines past the 4 GiB mark.
            QVERIFY(out.resize(tail) && out.seek(tail));
            QVERIFY(out.write("\r\n[s]\r\nk=1\r\n") > 0);
        }
        const qint64 size = QFileInfo(f).size();
        QStringList names;
        const FileLines read = readSectionNames(f, &names);
        // The whole file is refused: it reports as not existing, with an error text, so no name
        // from before the mark is given either.
        QVERIFY(!read.exists && !read.error.isEmpty());
        QCOMPARE(getString("s", "k", "dflt", kValue, f), QStringLiteral("dflt"));
        QVERIFY(!writeString("s", "k", "2", f).ok);
        // The refused write leaves the file's size unchanged.
        QCOMPARE(QFileInfo(f).size(), size);
    }

    void badInputDoesNotCrash()
    {
        // Binary noise: reads return whatever lines it happens to hold.
        QByteArray noise;
        // A fixed linear congruential sequence gives the same noise on every run. Each byte is
        // bits 16 to 23 of the state.
        quint32 x = 12345;
        for (int i = 0; i < 100000; ++i) {
            x = x * 1103515245u + 12345u;
            noise.append(static_cast<char>(x >> 16));
        }
        // The "\n" before the header makes it start its own line, whatever the last noise byte
        // was.
        const QString f = file(noise + "\n[s]\nk=1\n", "noise.cfg");
        QCOMPARE(getString("s", "k", "", kValue, f), QStringLiteral("1"));
        QVERIFY(writeString("s", "k", "2", f).ok);
        QCOMPARE(testutil::readFile(f), noise + "\n[s]\nk=2\n");

        // 20 MB of entries: a write changes only its line.
        QByteArray big;
        big.reserve(21 * 1024 * 1024);
        // Each section is around 130 bytes, so about 20 MB holds well over 50,000 sections and
        // fltsim.50000 exists.
        for (int i = 0; big.size() < 20 * 1024 * 1024; ++i)
            big += "[fltsim." + QByteArray::number(i) + "]\r\ntitle=Plane " + QByteArray::number(i) +
                   "\r\nmodel=\r\ntexture=" + QByteArray(80, 't') + "\r\n";
        const QString g = file(big, "big.cfg");
        QCOMPARE(getString("fltsim.50000", "title", "", kValue, g), QStringLiteral("Plane 50000"));
        QVERIFY(writeString("fltsim.2", "title", "X", g).ok);
        QByteArray expected = big;
        // "title=Plane 2\r\n" matches only fltsim.2's line, since a longer number such as 20 has
        // more digits before the line end.
        expected.replace("title=Plane 2\r\n", "title=X\r\n");
        QCOMPARE(testutil::readFile(g), expected);
    }
};

// As in the reader tests, main runs under a QCoreApplication, and the .moc include serves the
// Q_OBJECT class in this .cpp file.
QTEST_GUILESS_MAIN(TestProfileEngine)
#include "tst_profileengine.moc"
