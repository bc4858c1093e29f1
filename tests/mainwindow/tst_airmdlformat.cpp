/*
 * Tests the reader and writers for two binary aircraft file formats, working from files built byte
 * by byte in temporary folders. An .air file is walked as a chain of little-endian records (32-bit
 * id, 32-bit length, data) to the first record with id 0x105, whose data holds the aircraft type.
 * An .mdl file has a tag at bytes 8 to 11 and, for MDL8 and MDL9, a radius byte at 28. Each case
 * runs both the decoder on bytes in memory and the function that opens the file, and checks that
 * they agree. Writes must change only the named bytes, or leave the file untouched.
 */
#include "mainwindow/AirMdlFormat.h"

#include "TestUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTest>

#include <limits>

using namespace airmdl;

// Registers WriteStatus with the meta-type system so it can serve as a QTest column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(airmdl::WriteStatus)

namespace {

// Gives the four little-endian bytes of v, e.g. 0x105 becomes 05 01 00 00.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// One record: id, length (the data's size unless given) and data.
QByteArray rec(qint32 id, const QByteArray& data, std::optional<qint32> length = {})
{
    // Builds the 8-byte header and then the data, so a record takes 8 + data.size() bytes whatever
    // length is written in it. A given length lets a test claim more, less or negative data than
    // is really there.
    return le32(id) + le32(length.value_or(static_cast<qint32>(data.size()))) + data;
}

QByteArray typeData(qint32 type)
{
    return le32(type);
}

// 18 bytes for the first record (8 + 10) and 8 for the empty second one put the next record at
// offset 26.
const QByteArray kTwoOthers = rec(1, QByteArray(10, 'x')) + rec(2, {}); // the type record follows at 26

// Pads with 0x11 so that no byte is zero by chance. Only the tag and the radius are set.
QByteArray mdl(const QByteArray& tag, qsizetype size, quint8 radius = 0)
{
    QByteArray b(size, '\x11');
    // For an 11-byte model only 3 bytes follow offset 8, so the tag is cut to its first 3
    // characters.
    b.replace(8, qMin<qsizetype>(4, size - 8), tag.left(size - 8));
    if (size > 28)
        b[28] = static_cast<char>(radius);
    return b;
}

} // namespace

class TestAirMdlFormat : public QObject
{
    Q_OBJECT
private slots:
    void typeRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("offset"); // -1: no type record
        QTest::addColumn<qint32>("type");
        QTest::addColumn<int>("index");

        // The last column is airTypeIndex: type 0 gives 1, 1 gives 2, 2 gives 3, and every other
        // type tried gives 0.
        QTest::newRow("first record, AI") << rec(0x105, typeData(2)) << 0ll << 2 << 3;
        QTest::newRow("after records of 10 and 0") << kTwoOthers + rec(0x105, typeData(1)) << 26ll << 1 << 2;
        QTest::newRow("normal") << rec(0x105, typeData(0) + "more") << 0ll << 0 << 1;
        QTest::newRow("unknown type 3") << rec(0x105, typeData(3)) << 0ll << 3 << 0;
        // The type is read as a full 32-bit value, so the bytes 01 00 05 00 give 0x00050001 and
        // index 0, not type 1.
        QTest::newRow("01 00 05 00 reads 32 bits")
            << rec(0x105, QByteArray("\x01\x00\x05\x00", 4)) << 0ll << 0x00050001 << 0;
        QTest::newRow("negative type") << rec(0x105, typeData(-1)) << 0ll << -1 << 0;
        QTest::newRow("first 0x105 wins")
            << rec(0x105, typeData(1)) + rec(0x105, typeData(2)) << 0ll << 1 << 2;
        // A 0x105 record only needs its id, length and 4 type bytes in the file. A claimed length
        // of 100 beyond the end does not reject it.
        QTest::newRow("data runs past the end, type inside") << rec(0x105, typeData(2), 100) << 0ll << 2 << 3;

        const qint64 none = -1;
        QTest::newRow("empty file") << QByteArray() << none << 0 << 0;
        QTest::newRow("no 0x105") << rec(1, "abcd") + rec(0x104, typeData(2)) << none << 0 << 0;
        // Only the low bytes of 0x10105 match 0x105, and the id is compared as a whole 32-bit
        // value.
        QTest::newRow("id 0x105 needs all 4 bytes") << rec(0x10105, typeData(2)) << none << 0 << 0;
        // After the first record only 7 bytes remain, one short of a header, so the walk stops.
        QTest::newRow("header cut short") << rec(1, {}) + QByteArray(7, '\0') << none << 0 << 0;
        QTest::newRow("type record header only") << le32(0x105) + le32(4) << none << 0 << 0;
        QTest::newRow("type cut after 3 bytes") << le32(0x105) + le32(4) + "\x02\x00\x00" << none << 0 << 0;
        // A declared length below 4 rejects the record even when the 4 type bytes are present in
        // the file.
        QTest::newRow("type record of length 3") << rec(0x105, typeData(2), 3) << none << 0 << 0;
        QTest::newRow("type record of length 0") << rec(0x105, typeData(2), 0) << none << 0 << 0;
        QTest::newRow("type record of negative length") << rec(0x105, typeData(2), -4) << none << 0 << 0;
        // The walk stops at the first 0x105 record. If that record is too short, a valid one later
        // is not used.
        QTest::newRow("short type record, valid one later")
            << rec(0x105, "\x02\x00", 2) + rec(0x105, typeData(2)) << none << 0 << 0;
        // Next position = 0 + 8 + (-8) = 0, the same record again. The walk must end here, not
        // repeat.
        QTest::newRow("length -8 would loop") << rec(1, {}, -8) + rec(0x105, typeData(2)) << none << 0 << 0;
        // The second record at 8 gives 8 + 8 - 16 = 0, back to the first record.
        QTest::newRow("length backwards") << rec(0x105 - 1, {}) + rec(1, {}, -16) << none << 0 << 0;
        // Extreme lengths must not overflow the position arithmetic. INT_MIN points far backwards
        // and INT_MAX points far past the end.
        QTest::newRow("length INT_MIN") << rec(1, {}, std::numeric_limits<qint32>::min()) << none << 0 << 0;
        QTest::newRow("length INT_MAX") << rec(1, {}, std::numeric_limits<qint32>::max()) << none << 0 << 0;
        // The outer record's length 100 carries the walk from offset 0 past the file's end, so the
        // 0x105 record inside its data at offset 8 is never visited.
        QTest::newRow("length past the end hides a record")
            << rec(1, rec(0x105, typeData(2)), 100) << none << 0 << 0;
        // Two records of 10 bytes end at offset 20, exactly the file size, with no 0x105 among
        // them.
        QTest::newRow("chain ends exactly at the end") << rec(1, "ab") + rec(2, "cd") << none << 0 << 0;
        // A length of -4 moves on by 4 bytes; the walk runs off the end, it does not loop.
        QTest::newRow("length -4 creeps forward") << rec(1, {}, -4) + le32(-4) + le32(-4) << none << 0 << 0;
    }
    void typeRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, offset);
        QFETCH(qint32, type);
        QFETCH(int, index);

        // Runs the in-memory walk first. The same bytes are then written to a file so that
        // readAirType can be checked against it.
        const std::optional<TypeRecord> r = findTypeRecord(bytes);
        QCOMPARE(r.has_value(), offset >= 0);
        if (r) {
            QCOMPARE(r->offset, offset);
            QCOMPARE(r->type, type);
            QCOMPARE(airTypeIndex(r->type), index);
        }

        // The file reader agrees with the byte walk.
        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "plane.air", bytes);
        const AirRead read = readAirType(path);
        // Any failed walk, whatever its cause, shows as NoTypeRecord, never as Missing or
        // Unreadable.
        QCOMPARE(read.status, offset >= 0 ? AirStatus::Found : AirStatus::NoTypeRecord);
        if (r) {
            QCOMPARE(read.record.offset, offset);
            QCOMPARE(read.record.type, type);
        }
    }

    void readStatus()
    {
        QTemporaryDir tmp;
        QCOMPARE(readAirType(tmp.path() + "/missing.air").status, AirStatus::Missing);
        testutil::makeDir(tmp.path() + "/folder.air");
        // A folder of that name is no file: missing, like a pipe or a device.
        QCOMPARE(readAirType(tmp.path() + "/folder.air").status, AirStatus::Missing);
        // Permission bits 0 do not stop root from reading, so the Unreadable case could not occur.
        if (testutil::runningAsRoot())
            QSKIP("root reads files without read permission");
        const QString locked = tmp.path() + "/locked.air";
        testutil::writeFile(locked, rec(0x105, typeData(2)));
        testutil::setMode(locked, 0);
        const AirRead r = readAirType(locked);
        QCOMPARE(r.status, AirStatus::Unreadable);
        QVERIFY(!r.error.isEmpty());
    }

    void writeType_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("after"); // equal to before when not written
        QTest::addColumn<WriteStatus>("status");

        // The trailing "tail" shows that bytes after the type field are kept.
        const QByteArray first = rec(0x105, typeData(0) + "tail");
        QTest::newRow("AI") << first << 2 << rec(0x105, typeData(2) + "tail") << WriteStatus::Written;
        QTest::newRow("helicopter") << first << 1 << rec(0x105, typeData(1) + "tail") << WriteStatus::Written;
        QTest::newRow("normal") << rec(0x105, typeData(2)) << 0 << rec(0x105, typeData(0))
                                << WriteStatus::Written;
        // Only the low 16 bits at offset 8 are written, so bytes 10 and 11 (05 00) stay, although
        // the reader takes all 32 bits.
        QTest::newRow("bytes 10 and 11 stay")
            << rec(0x105, QByteArray("\x01\x00\x05\x00", 4)) << 2
            << rec(0x105, QByteArray("\x02\x00\x05\x00", 4)) << WriteStatus::Written;
        // -1 as a 16-bit value is ff ff. The upper two bytes of the old 0 stay zero, so the reader
        // then sees 0x0000ffff.
        QTest::newRow("16-bit negative")
            << rec(0x105, typeData(0)) << -1 << rec(0x105, QByteArray("\xff\xff\x00\x00", 4))
            << WriteStatus::Written;
        // The first 0x105 record sits at 26 and a second one follows at 38. Only the first one's
        // type byte, at 26 + 8 = 34, may change.
        const QByteArray later = kTwoOthers + rec(0x105, typeData(0)) + rec(0x105, typeData(0));
        QByteArray laterAfter = later;
        laterAfter[34] = 2;
        QTest::newRow("third record only") << later << 2 << laterAfter << WriteStatus::Written;

        const QByteArray noRecord = rec(1, "abcd") + rec(2, typeData(0));
        // When no type record is found the file is compared byte for byte with the input, so
        // NotApplicable must not write anything.
        QTest::newRow("no type record") << noRecord << 2 << noRecord << WriteStatus::NotApplicable;
        QTest::newRow("empty file") << QByteArray() << 2 << QByteArray() << WriteStatus::NotApplicable;
        const QByteArray looping = rec(1, {}, -8) + rec(0x105, typeData(0));
        QTest::newRow("length -8") << looping << 2 << looping << WriteStatus::NotApplicable;
        const QByteArray pastEnd = rec(1, rec(0x105, typeData(0)), 64);
        QTest::newRow("length past the end") << pastEnd << 2 << pastEnd << WriteStatus::NotApplicable;
        const QByteArray shortType = rec(0x105, "\x00\x00", 2);
        QTest::newRow("type record too short") << shortType << 2 << shortType << WriteStatus::NotApplicable;
    }
    void writeType()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, type);
        QFETCH(QByteArray, after);
        QFETCH(WriteStatus, status);

        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "plane.air", before);
        // The writer takes a 16-bit value, matching the two bytes it replaces.
        const WriteResult r = writeAirType(path, static_cast<qint16>(type));
        QCOMPARE(r.status, status);
        QCOMPARE(r.ok(), status == WriteStatus::Written);
        // error is empty exactly when the write succeeded, so NotApplicable also carries an error
        // text.
        QCOMPARE(r.error.isEmpty(), r.ok());
        QCOMPARE(testutil::readFile(path), after);
    }

    void writeTypeIntoReadOnlyFile()
    {
        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "plane.air", rec(0x105, typeData(0)));
        // Read-only for everyone. The write is expected to succeed anyway and leave the owner
        // write bit set afterwards.
        testutil::setMode(path, 0444);
        QVERIFY(writeAirType(path, 2).ok());
        QCOMPARE(testutil::readFile(path), rec(0x105, typeData(2)));
        QVERIFY(QFileInfo(path).permission(QFile::WriteOwner)); // stays writable
    }

    void writeTypeFailures()
    {
        QTemporaryDir tmp;
        const WriteResult missing = writeAirType(tmp.path() + "/missing.air", 2);
        QCOMPARE(missing.status, WriteStatus::Failed);
        QVERIFY(!missing.error.isEmpty());
        // A failed write must not create the file it was asked to change.
        QVERIFY(!QFileInfo::exists(tmp.path() + "/missing.air"));
        testutil::makeDir(tmp.path() + "/folder.air");
        // A folder with the file's name fails the write, whereas reading such a folder reports
        // Missing.
        QCOMPARE(writeAirType(tmp.path() + "/folder.air", 2).status, WriteStatus::Failed);
    }

    // Positions beyond the signed 32-bit range end the walk (a sparse file
    // of a little over 2 GiB costs no disk space).
    void positionsBeyond32Bits_data()
    {
        QTest::addColumn<qint32>("firstLength");
        QTest::addColumn<bool>("found");
        // The first record's length puts the type record header at 8 + length.
        QTest::newRow("type ends at 2^31-1") << qint32(0x7FFFFFF3 - 8) << true;
        // One byte later the type's end reaches 0x80000000, so the record is refused.
        QTest::newRow("type ends past 2^31-1") << qint32(0x7FFFFFF4 - 8) << false;
        QTest::newRow("header ends past 2^31-1") << qint32(0x7FFFFFF8 - 8) << false;
    }
    void positionsBeyond32Bits()
    {
        QFETCH(qint32, firstLength);
        QFETCH(bool, found);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/huge.air";
        // Computed in 64 bits, so 8 + length cannot overflow for lengths near INT_MAX.
        const qint64 typeOffset = 8 + qint64(firstLength);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(rec(1, {}, firstLength));
            // 0x80000100 lies 256 bytes past 2^31, so the type record written at typeOffset fits
            // inside the file in every row.
            if (!f.resize(0x80000100LL))
                QSKIP("the file system cannot hold a 2 GiB sparse file");
            // The header of the first record is already at 0. Seeking here leaves a gap that the
            // file system need not store.
            QVERIFY(f.seek(typeOffset));
            f.write(rec(0x105, typeData(2)));
        }
        const AirRead read = readAirType(path);
        QCOMPARE(read.status, found ? AirStatus::Found : AirStatus::NoTypeRecord);
        const WriteResult w = writeAirType(path, 1);
        QCOMPARE(w.ok(), found);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly) && f.seek(typeOffset + 8));
        // When the record lies past the limit, the write must not touch it, and the type stays 2.
        QCOMPARE(f.read(4), typeData(found ? 1 : 2));
    }

    // A damaged file of zeros is a chain of empty records: the walk gives up
    // after kMaxRecords records instead of reading such a file to its end.
    void longChainsEndTheWalk_data()
    {
        QTest::addColumn<int>("emptyRecords");
        QTest::addColumn<bool>("found");
        QTest::newRow("type record within the limit") << kMaxRecords - 1 << true;
        QTest::newRow("type record past the limit") << kMaxRecords << false;
    }
    void longChainsEndTheWalk()
    {
        QFETCH(int, emptyRecords);
        QFETCH(bool, found);
        // Zero bytes make headers with id 0 and length 0. Each one moves the walk on by 8 bytes.
        QByteArray data(qsizetype(emptyRecords) * 8, '\0');
        // The type record follows the zeros, so with kMaxRecords - 1 empty records it is the
        // kMaxRecords-th record visited.
        data += QByteArray("\x05\x01\0\0\x04\0\0\0\x02\0\0\0", 12); // type 2 (AI)
        QCOMPARE(findTypeRecord(data).has_value(), found);
        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "zeros.air", data);
        QCOMPARE(readAirType(path).status, found ? AirStatus::Found : AirStatus::NoTypeRecord);
    }

    // Random and truncated chains: the walk never crashes or loops, the byte
    // and file readers agree, and a write touches exactly the two type bytes
    // or nothing at all.
    void randomChains()
    {
        // A fixed seed makes each run produce the same 3000 cases, so a failure can be reproduced.
        QRandomGenerator rng(0xF3A1);
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/random.air";
        for (int i = 0; i < 3000; ++i) {
            QByteArray bytes;
            const int records = rng.bounded(6);
            for (int k = 0; k < records; ++k) {
                // One record in four gets id 0x105, so chains with and without type records both
                // occur often.
                const qint32 id = rng.bounded(4) == 0 ? 0x105 : static_cast<qint32>(rng.generate());
                QByteArray data(rng.bounded(12), '\0');
                for (char& c : data)
                    c = static_cast<char>(rng.bounded(256));
                std::optional<qint32> length;
                // In one record of four the length is overridden: a third of these get any 32-bit
                // value, the others a small value from -20 to 19, including the zero and negative
                // lengths that stall or reverse the walk.
                if (rng.bounded(4) == 0)
                    length = rng.bounded(3) == 0 ? static_cast<qint32>(rng.generate()) : rng.bounded(-20, 20);
                bytes += rec(id, data, length);
            }
            // Cuts the chain at a random point, from empty up to whole, so headers and type fields
            // are often partial.
            bytes.truncate(rng.bounded(bytes.size() + 1));

            const std::optional<TypeRecord> r = findTypeRecord(bytes);
            if (r) {
                // A found record must lie wholly within the bytes: 8 header bytes plus 4 type
                // bytes from its offset.
                QVERIFY(r->offset >= 0 && r->offset + 12 <= bytes.size());
                QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + r->offset), kTypeRecordId);
                QCOMPARE(r->type, qFromLittleEndian<qint32>(bytes.constData() + r->offset + 8));
            }
            // Only one case in ten goes through the file system. The other nine test the in-memory
            // walk alone.
            if (i % 10 != 0)
                continue;
            testutil::writeFile(path, bytes);
            const AirRead read = readAirType(path);
            QCOMPARE(read.status == AirStatus::Found, r.has_value());
            // 0x0B0A has two different bytes, so their order in the file is checked as well: low
            // byte 0x0A first, then 0x0B.
            const WriteResult w = writeAirType(path, 0x0B0A);
            QCOMPARE(w.ok(), r.has_value());
            QByteArray expected = bytes;
            if (r) {
                expected[r->offset + 8] = 0x0A;
                expected[r->offset + 9] = 0x0B;
            }
            QCOMPARE(testutil::readFile(path), expected);
        }
    }

    void truncatedTypeRecord()
    {
        const QByteArray whole = kTwoOthers + rec(0x105, typeData(2));
        for (qsizetype n = 0; n <= whole.size(); ++n) {
            const std::optional<TypeRecord> r = findTypeRecord(whole.left(n));
            // The type record starts at 26 and needs 12 bytes, so only prefixes of 38 bytes or
            // more find it. Every shorter cut must fail cleanly.
            QCOMPARE(r.has_value(), n >= 26 + 12);
        }
    }

    void modelHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<bool>("editable");

        // 0xC8 is 200. The radius byte at offset 28 is shown in decimal.
        QTest::newRow("MDL9 radius 200") << mdl("MDL9", 64, 0xC8) << true << "FS8/9"
                                         << "200" << true;
        // 29 bytes is the least that still contains byte 28.
        QTest::newRow("MDL8 radius 42") << mdl("MDL8", 29, 42) << true << "FS8/9"
                                        << "42" << true;
        QTest::newRow("MDL8 radius 7, no leading zeros") << mdl("MDL8", 40, 7) << true << "FS8/9"
                                                         << "7" << true;
        QTest::newRow("MDL9 radius 0") << mdl("MDL9", 29, 0) << true << "FS8/9"
                                       << "0" << true;
        QTest::newRow("MDL9 radius 255") << mdl("MDL9", 29, 255) << true << "FS8/9"
                                         << "255" << true;
        // The tag is matched with case, so "mdl9" is an unknown tag and shows n/a for both fields.
        QTest::newRow("lower-case mdl9") << mdl("mdl9", 64, 0xC8) << true << "n/a"
                                         << "n/a" << false;
        QTest::newRow("MDLX") << mdl("MDLX", 64, 0xC8) << true << "FSX"
                              << "n/a" << false;
        // An MDLX header needs only the 12 bytes up to the end of the tag, since no radius is read
        // for it.
        QTest::newRow("MDLX of 12 bytes") << mdl("MDLX", 12) << true << "FSX"
                                          << "n/a" << false;
        QTest::newRow("other tag of 12 bytes") << mdl("RIFF", 12) << true << "n/a"
                                               << "n/a" << false;
        QTest::newRow("tag with NUL") << mdl(QByteArray("MDL\0", 4), 40) << true << "n/a"
                                      << "n/a" << false;
        // With fewer than 12 bytes the tag itself is incomplete, so nothing is decoded.
        QTest::newRow("11 bytes") << mdl("MDLX", 11) << false << ""
                                  << "" << false;
        QTest::newRow("empty") << QByteArray() << false << ""
                               << "" << false;
        // An MDL8 or MDL9 tag without byte 28 makes the header unreadable, not just its radius.
        QTest::newRow("MDL9 of 28 bytes") << mdl("MDL9", 28) << false << ""
                                          << "" << false;
        QTest::newRow("MDL8 of 12 bytes") << mdl("MDL8", 12) << false << ""
                                          << "" << false;
    }
    void modelHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, version);
        QFETCH(QString, radius);
        QFETCH(bool, editable);

        const std::optional<MdlHeader> h = decodeMdlHeader(bytes);
        QCOMPARE(h.has_value(), readable);
        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "plane.mdl", bytes);
        const MdlRead read = readMdlHeader(path);
        QCOMPARE(read.status, readable ? MdlStatus::Decoded : MdlStatus::Unreadable);
        if (!readable) {
            QVERIFY(!read.error.isEmpty());
            return;
        }
        // Both the in-memory decoder and the file reader must give the same version, radius text
        // and editability.
        for (const MdlHeader& header : {*h, read.header}) {
            QCOMPARE(header.version, version);
            QCOMPARE(header.radiusText, radius);
            QCOMPARE(header.radiusEditable(), editable);
        }
    }

    void modelFileStatus()
    {
        QTemporaryDir tmp;
        QCOMPARE(readMdlHeader(tmp.path() + "/missing.mdl").status, MdlStatus::Missing);
        testutil::makeDir(tmp.path() + "/folder.mdl");
        // As with .air files, a folder in place of the model counts as missing.
        QCOMPARE(readMdlHeader(tmp.path() + "/folder.mdl").status, MdlStatus::Missing);
    }

    void writeRadius_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<WriteStatus>("status");

        QTest::newRow("MDL9") << mdl("MDL9", 64, 0xC8) << WriteStatus::Written;
        QTest::newRow("MDL8 of exactly 29 bytes") << mdl("MDL8", 29, 1) << WriteStatus::Written;
        QTest::newRow("MDLX has no radius") << mdl("MDLX", 64, 9) << WriteStatus::NotApplicable;
        QTest::newRow("lower-case mdl8") << mdl("mdl8", 64, 9) << WriteStatus::NotApplicable;
        // Too short to hold byte 28: nothing is written, and the file stays unchanged.
        QTest::newRow("MDL9 of 28 bytes") << mdl("MDL9", 28) << WriteStatus::NotApplicable;
        QTest::newRow("11 bytes") << mdl("MDL9", 11) << WriteStatus::NotApplicable;
    }
    void writeRadius()
    {
        QFETCH(QByteArray, before);
        QFETCH(WriteStatus, status);
        QTemporaryDir tmp;
        const QString path = testutil::writeFileIn(tmp, "plane.mdl", before);
        testutil::setMode(path, 0444); // a read-only model is made writable first
        // 42 differs from every radius in the rows above, so a missed write shows in the byte
        // comparison.
        const WriteResult r = writeMdlRadius(path, 42);
        QCOMPARE(r.status, status);
        QByteArray expected = before;
        if (status == WriteStatus::Written)
            expected[28] = 42;
        QCOMPARE(testutil::readFile(path), expected);
        // The file is expected to stay writable even when nothing was written.
        QVERIFY(QFileInfo(path).permission(QFile::WriteOwner));
    }

    void writeRadiusMissingFile()
    {
        QTemporaryDir tmp;
        // As with writeAirType, a missing model gives Failed and is not created.
        const WriteResult r = writeMdlRadius(tmp.path() + "/missing.mdl", 1);
        QCOMPARE(r.status, WriteStatus::Failed);
        QVERIFY(!QFileInfo::exists(tmp.path() + "/missing.mdl"));
    }
};

QTEST_GUILESS_MAIN(TestAirMdlFormat)
#include "tst_airmdlformat.moc"
