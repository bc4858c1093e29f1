// Which writes of "&1. Update" are left out because the field still holds the
// value read, and the read only differs from the line by a pair of quotes.
#include "editing/WriteBack.h"

#include "TestUtil.h"

#include <QTemporaryDir>
#include <QTest>

class TestWriteBack : public QObject
{
    Q_OBJECT

private slots:
    void keepUnchangedQuoted_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("written");
        // The first [fltsim.2] holds the quoted line, the second a plain one.
        QTest::newRow("first copy, quoted, same value") << "GATE" << 0 << false;
        QTest::newRow("first copy, other value") << "RAMP" << 0 << true;
        QTest::newRow("second copy, same text but not quoted") << "GATE" << 1 << true;
        QTest::newRow("second copy, quoted there") << "DOCK" << 1 << true;
        QTest::newRow("third copy, quoted, same value") << "DOCK" << 2 << false;
        QTest::newRow("no such copy") << "GATE" << 3 << true;
    }
    void keepUnchangedQuoted()
    {
        QFETCH(QString, value);
        QFETCH(int, occurrence);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString cfg = dir.path() + "/aircraft.cfg";
        testutil::writeFile(cfg, "[fltsim.2]\r\natc_parking_types = \"GATE\"\r\n"
                                 "[fltsim.2]\r\natc_parking_types=GATE\r\n"
                                 "[fltsim.2]\r\natc_parking_types=\"DOCK\"\r\n");
        const QList<CfgWrites::KeyWrite> writes{
            {QStringLiteral("fltsim.2"), QStringLiteral("atc_parking_types"), value, occurrence}};
        QCOMPARE(WriteBack::keepUnchangedQuoted(cfg, writes).size(), written ? 1 : 0);
    }

    // A line longer than a read returns (4095 characters) is written only when
    // the text differs from every form the cut value is shown in.
    void keepsLinesBeyondTheReadLimit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        const QString a(4090, u'a');
        const QString longText = a + QString(10, u' ') + QString(900, u'b');
        QTest::newRow("the cut as read") << longText << longText.left(4095) << false;
        QTest::newRow("the cut, blanks trimmed") << longText << a << false;
        QTest::newRow("the cut in capitals") << longText << a.toUpper() << false;
        QTest::newRow("the cut shortened by the user") << longText << a.left(4089) << true;
        QTest::newRow("another text") << longText << QStringLiteral("x") << true;
        QTest::newRow("a comment within the cut goes") << "T // " + QString(5000, u'c') << QStringLiteral("T") << true;
        QTest::newRow("a line within the limit") << QString(4095, u'a') << QString(4095, u'a') << true;
    }
    void keepsLinesBeyondTheReadLimit()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString cfg = dir.path() + "/aircraft.cfg";
        testutil::writeFile(cfg, "[fltsim.0]\r\ntitle=" + line.toLatin1() + "\r\n");
        const QList<CfgWrites::KeyWrite> writes{{QStringLiteral("fltsim.0"), QStringLiteral("title"), text, 0}};
        QCOMPARE(WriteBack::keepUnchangedQuoted(cfg, writes).size(), written ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestWriteBack)
#include "tst_writeback.moc"
