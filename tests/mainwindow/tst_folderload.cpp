/*
 * Runs FolderLoad over aircraft folders written into one temporary directory and checks each
 * Result against the bytes written. folderWith gives every call a new numbered subfolder, so no
 * test reads another test's files. The tests cover rows, sub-items, descriptions and [General]
 * values, and show that texture, model and air lists are filled even when no aircraft.cfg exists.
 * They also check duplicate detection through statusNok, wing span formatted with the default
 * locale, and loadForGrid's lazy grid against the plain load.
 */
#include "mainwindow/FolderLoad.h"

#include "TestUtil.h"

#include <QLocale>
#include <QTest>

class TestFolderLoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Pre-incremented by folderWith, so the first folder is ac1 and each later call gets an unused
    // name.
    int m_n = 0;

    // The bytes are written unchanged, so the CRLF endings and the remarks in each test's text
    // reach the parser exactly as given.
    QString folderWith(const QByteArray& cfg)
    {
        const QString dir = m_tmp.path() + QStringLiteral("/ac%1").arg(++m_n);
        testutil::writeFile(dir + "/aircraft.cfg", cfg);
        return dir;
    }

private slots:
    // Pins an English default locale for every test, because wing span comes back formatted with
    // the default locale; wingSpanInDecimalCommaLocale restores this same locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Without aircraft.cfg the folder is still listed: a bare "texture" folder gives "<default>",
    // "Texture.KLM" gives KLM, the file texture.cfg is not taken as a texture folder, and .air
    // files give their name up to the first dot, so B738.v2.AIR gives B738.
    void noCfgStillListsFolder()
    {
        const QString dir = m_tmp.path() + "/empty";
        testutil::makeDir(dir + "/texture");
        testutil::makeDir(dir + "/Texture.KLM");
        testutil::makeDir(dir + "/model.A300");
        testutil::writeFile(dir + "/texture.cfg", "not a folder");
        testutil::writeFile(dir + "/B738.v2.AIR", "x");
        testutil::writeFile(dir + "/other.air", "x");
        clsIniFile ini;
        ini.setPath("/previous/aircraft.cfg");
        const FolderLoad::Result r = FolderLoad::load(dir, ini);
        QVERIFY(!r.cfgExists);
        QVERIFY(r.rows.isEmpty());
        // A folder with no cfg leaves the ini pointing where it pointed before.
        QCOMPARE(ini.path(), QStringLiteral("/previous/aircraft.cfg"));
        QCOMPARE(r.textureItems, (QStringList{"<default>", "KLM"}));
        QCOMPARE(r.modelItems, (QStringList{"A300"}));
        QCOMPARE(r.airItems, (QStringList{"B738", "other"}));
    }

    void rowsAndSubItems()
    {
        // Key and section names match in any case ("Title", "[FLTSIM.7]"). As the checks below
        // show, the remark after "//" is cut from entry values but kept in description and in the
        // [General] values.
        const QString dir = folderWith("[General]\r\natc_type=BOEING // c\r\natc_model=B738\r\n"
                                       "[fltsim.3]\r\nTitle=Liner A // livery\r\nmodel=\r\nsim=B738\r\n"
                                       "atc_parking_types=gate,ramp\r\ntexture=A/B\r\natc_heavy=1\r\n"
                                       "description=Nice // raw\r\n"
                                       "[FLTSIM.7]\r\ntitle=Liner B\r\nsim=OTHER\r\n");
        clsIniFile ini;
        const FolderLoad::Result r = FolderLoad::load(dir, ini);
        QVERIFY(r.cfgExists);
        QCOMPARE(ini.path(), dir + "/aircraft.cfg");
        QCOMPARE(r.rows.size(), 2);
        // Section names come back upper-cased as row text; subItems is zero-based, so grid column
        // n is subItems[n-1].
        QCOMPARE(r.rows[0].text, QStringLiteral("FLTSIM.3"));
        QCOMPARE(r.rows[0].subItems[0], QStringLiteral("Liner A"));
        // The parking types are upper-cased: "gate,ramp" becomes "GATE,RAMP".
        QCOMPARE(r.rows[0].subItems[1], QStringLiteral("GATE,RAMP"));
        QCOMPARE(r.rows[0].subItems[8], QStringLiteral("<default>")); // model present, empty
        QCOMPARE(r.rows[0].subItems[9], QStringLiteral("B738"));
        QCOMPARE(r.rows[0].subItems[13], QStringLiteral("1"));
        // Forward slashes in texture become backslashes.
        QCOMPARE(r.rows[0].subItems[15], QStringLiteral("A\\B"));
        QCOMPARE(r.rows[1].subItems[8], QString()); // no model key: column stays empty
        // One description per row, in row order, and an empty string for a row without a
        // description key.
        QCOMPARE(r.descriptions, (QStringList{"Nice // raw", ""}));
        QCOMPARE(r.airFile, QStringLiteral("B738"));
        QCOMPARE(r.generalAtcType, std::optional<QString>("BOEING // c"));
        QCOMPARE(r.generalAtcModel, std::optional<QString>("B738"));
        QVERIFY(!r.statusNok);
        // Sections are listed in file order; [General] keeps its spelling while the fltsim
        // sections are upper-cased.
        QCOMPARE(r.sections, (QStringList{"General", "FLTSIM.3", "FLTSIM.7"}));
    }

    // statusNok is set for a section name repeated in another case, for two titles equal up to
    // case, and for a title key given twice. A title with a "//" remark counts as different from
    // the same title without one.
    void duplicates_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<bool>("nok");
        QTest::newRow("same section twice") << QByteArray("[fltsim.0]\r\ntitle=A\r\n[FLTSIM.0]\r\ntitle=B\r\n") << true;
        QTest::newRow("titles differing in case") << QByteArray("[fltsim.0]\r\ntitle=Liner A\r\n[fltsim.1]\r\ntitle=LINER a\r\n")
                                                  << true;
        QTest::newRow("two title keys in one section") << QByteArray("[fltsim.0]\r\ntitle=A\r\ntitle=B\r\n") << true;
        QTest::newRow("distinct") << QByteArray("[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n") << false;
        QTest::newRow("title with comment vs without")
            << QByteArray("[fltsim.0]\r\ntitle=A // x\r\n[fltsim.1]\r\ntitle=A\r\n") << false;
    }
    void duplicates()
    {
        QFETCH(QByteArray, cfg);
        QFETCH(bool, nok);
        clsIniFile ini;
        QCOMPARE(FolderLoad::load(folderWith(cfg), ini).statusNok, nok);
    }

    // [General] comes after [airplane_geometry], so its wing_span of 35 replaces 112.6. An exit
    // with five parts keeps its remark, "//" included; one with four parts leaves box 4 empty and
    // allParts false. Effects sit in fixed slots: wake is slot 0 and touchdown slot 4, with once
    // set by ", 1". A slot whose key is absent, such as slot 1, is nullopt.
    void aircraftWideValues()
    {
        const QString dir = folderWith(
            "[fltsim.0]\r\ntitle=A\r\n"
            "[airplane_geometry]\r\nwing_span=112.6 // ft\r\n"
            "[exits]\r\nexit.0=0.4, 27.0, -4.0, 4.5, 0 //Main door\r\nexit.1=0.4, 27.0, -4.0, 4.5\r\n"
            "exit.2=1,2,3,4,1 // rear\r\n"
            "[effects]\r\nwake=fx_wake\r\ntouchdown=fx_tchdwn, 1\r\nfueldump=fx_x\r\n"
            "[General]\r\nwing_span=35\r\n");
        clsIniFile ini;
        const FolderLoad::Result r = FolderLoad::load(dir, ini);
        QCOMPARE(r.wingSpanOrg, std::optional<QString>("35")); // the later section wins
        QVERIFY(r.jetwaysPossible);
        const auto& e0 = *r.exits[0];
        QCOMPARE(*e0.boxes[0], QStringLiteral("0.4"));
        QCOMPARE(*e0.boxes[4], QStringLiteral("0"));
        QCOMPARE(e0.comment, QStringLiteral("//Main door"));
        const auto& e1 = *r.exits[1];
        QVERIFY(!e1.allParts);
        QVERIFY(!e1.boxes[4].has_value());
        QCOMPARE(e1.comment, QString());
        QCOMPARE(r.exits[2]->comment, QStringLiteral("// rear"));
        QCOMPARE(r.effects[0]->file, QStringLiteral("fx_wake"));
        QVERIFY(!r.effects[0]->once);
        QCOMPARE(r.effects[4]->file, QStringLiteral("fx_tchdwn"));
        QVERIFY(r.effects[4]->once);
        QVERIFY(!r.effects[1].has_value());
    }

    // The locale is restored before the comparisons, so a failing QCOMPARE, which returns at once,
    // cannot leave German in force for later tests.
    void wingSpanInDecimalCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        clsIniFile ini;
        const auto r = FolderLoad::load(folderWith("[airplane_geometry]\r\nwing_span=112.5\r\n"), ini);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // 112.5 in the file is given back as "112,5" under the German locale.
        QCOMPARE(r.wingSpanOrg, std::optional<QString>("112,5"));
        // A file holding only [airplane_geometry] gives no entry rows.
        QVERIFY(r.rows.isEmpty());
    }

    void currentFilesFromTheFile()
    {
        clsIniFile ini;
        FolderLoad::load(folderWith("[fltsim.0]\r\ntexture=a/b // c\r\nmodel=\r\n[fltsim.1]\r\nsim=X // y\r\n"), ini);
        const auto f0 = FolderLoad::currentFiles(ini, "FLTSIM.0");
        QCOMPARE(f0.texture, QStringLiteral("a\\b"));
        QCOMPARE(f0.model, QStringLiteral("<default>"));
        QCOMPARE(f0.airFile, QStringLiteral("<none>"));
        const auto f1 = FolderLoad::currentFiles(ini, "FLTSIM.1");
        QCOMPARE(f1.texture, QStringLiteral("<default>"));
        QCOMPARE(f1.airFile, QStringLiteral("X"));
    }

    // The grid's rows are read again from the load's parse as they are shown:
    // a cell asked alone, a row asked cell by cell and a description read
    // exactly what the plain load reads, whatever is written to the file
    // after the load.
    void gridReadsAsTheLoad_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QByteArray many = "[fltsim.0]\r\n";
        for (int i = 0; i < 40; ++i) // long enough for the section's key table
            many += "k" + QByteArray::number(i) + "=v\r\n";
        // Two spellings of texture sit after the filler keys, so the lazy and plain reads must
        // agree on which copy of a repeated key wins.
        many += "TEXTURE=Far\r\ntexture=second\r\ntitle=Many\r\n";
        QTest::newRow("keys in every spelling")
            << QByteArray("[fltsim.3]\r\nTitle=Liner A // livery\r\nmodel=\r\nsim=B738 //c\r\n"
                          "atc_parking_types=gate,ramp\r\ntexture=A/B\r\nTEXTURE=other\r\natc_heavy=1\r\n"
                          "description=Nice // raw\r\nDescription=again\r\n"
                          "[FLTSIM.7]\r\ntitle=\"Quoted\"\r\n; sim=hidden\r\n ui_type = spaced \r\n"
                          "[fltsim.3]\r\ntitle=copy\r\n");
        QTest::newRow("long section") << many;
        // Sections with no keys still give rows, and their cells must match as well.
        QTest::newRow("no keys") << QByteArray("[fltsim.0]\r\n[fltsim.1]\r\n; only a comment\r\n");
    }
    void gridReadsAsTheLoad()
    {
        QFETCH(QByteArray, cfg);
        const QString dir = folderWith(cfg);
        clsIniFile ini;
        const FolderLoad::Result plain = FolderLoad::load(dir, ini);
        // With true, the grid is filled instead of rows and descriptions. Overwriting the cfg
        // straight after means any cell the grid read from disk, rather than from the load's
        // parse, would differ from plain.
        const FolderLoad::Result lazy = FolderLoad::loadForGrid(dir, ini, true);
        testutil::writeFile(dir + "/aircraft.cfg", "[fltsim.0]\r\ntitle=Changed\r\n");
        QVERIFY(lazy.rows.isEmpty() && lazy.descriptions.isEmpty());
        QCOMPARE(lazy.grid->size(), plain.rows.size());
        QCOMPARE(lazy.sections, plain.sections);
        QCOMPARE(lazy.statusNok, plain.statusNok);
        QCOMPARE(lazy.airFile, plain.airFile);
        // Descriptions rebuilds the same per-row list from the grid.
        QCOMPARE(FolderLoad::Descriptions(lazy.grid), plain.descriptions);
        // Maps a grid cell to plain's data: column 0 is the row text and column n is
        // subItems[n-1]; for example, column 9 is subItems[8], the model.
        const auto cell = [&plain](int row, int column) {
            return column == 0 ? plain.rows[row].text : plain.rows[row].subItems[size_t(column - 1)];
        };
        for (int column = 0; column <= FolderLoad::kSubItems; ++column) { // column by column: each read alone
            for (int row = 0; row < plain.rows.size(); ++row)
                QCOMPARE(lazy.grid->text(row, column), cell(row, column));
        }
        for (int row = 0; row < plain.rows.size(); ++row) { // row by row: rows read whole
            for (int column = FolderLoad::kSubItems; column >= 0; --column)
                QCOMPARE(lazy.grid->text(row, column), cell(row, column));
        }
        // Asking for a row past the end gives an empty string.
        QCOMPARE(lazy.grid->text(plain.rows.size(), 1), QString());
    }

    // The cfg name is matched in any case, and the ini keeps the name as it is on disk.
    void cfgNameWithoutCase()
    {
        const QString dir = m_tmp.path() + "/mixed";
        testutil::writeFile(dir + "/Aircraft.CFG", "[fltsim.0]\r\ntitle=A\r\n");
        clsIniFile ini;
        const auto r = FolderLoad::load(dir, ini);
        QVERIFY(r.cfgExists);
        QCOMPARE(ini.path(), dir + "/Aircraft.CFG");
        QCOMPARE(r.rows.size(), 1);
    }

    // A directory named aircraft.cfg counts as no cfg, while 5000 bytes that are not text still
    // count as an existing cfg and the load returns normally.
    void cfgThatIsAFolderOrBinary()
    {
        const QString dir = m_tmp.path() + "/odd";
        testutil::makeDir(dir + "/aircraft.cfg");
        clsIniFile ini;
        QVERIFY(!FolderLoad::load(dir, ini).cfgExists);
        QByteArray noise;
        for (int i = 0; i < 5000; ++i)
            noise.append(static_cast<char>((i * 7919) % 256));
        const auto r = FolderLoad::load(folderWith(noise), ini);
        QVERIFY(r.cfgExists);
    }
};

// The test needs only a core application, because FolderLoad uses no widgets.
QTEST_GUILESS_MAIN(TestFolderLoad)
#include "tst_folderload.moc"
