/*
 * Tests modSettings, which keeps the program's settings in an INI file under the user's config
 * folder through QSettings. initTestCase points XDG_CONFIG_HOME at a temporary folder before any
 * QSettings exists, and init clears the store before every slot and data row, so each test starts
 * from an empty file. The slots check round trips of awkward strings, reading of hand-edited
 * files, writing only when the stored value differs (watched through the file's inode), the key
 * table with its kinds and defaults, switch parsing, padding of the analysis flag list to 23
 * entries, and building flag lists joined by broken bars.
 */
#include "shared/modSettings.h"

#include "TestUtil.h"

#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace modSettings;

namespace {

// Joins count copies of flag with U+00A6, e.g. flags("1", 3) is "1¦1¦1"; a count of 1 gives the
// flag alone and 0 gives an empty string.
QString flags(const QString& flag, int count)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l.append(flag);
    return l.join(u'\u00A6');
}

} // namespace

class TestModSettings : public QObject
{
    Q_OBJECT
private:
    // The temporary folder lives as long as the test object, so the config location stays valid
    // across all slots and is removed at the end.
    QTemporaryDir m_config;

    // Uses the module's own organisation and application names so it clears the same file; sync
    // writes the empty state at once so later direct file reads see it.
    static void clearStore()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
        s.clear();
        s.sync();
    }

private slots:
    void initTestCase()
    {
        // Must happen before the first QSettings of the process fixes the location.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // The expected path confirms the environment change took effect: the file sits in an
        // organisation folder directly under the temporary config folder.
        QCOMPARE(SettingsFilePath(), m_config.path() + "/\u00a9 Brackenhold Tools/Fernquill.ini");
    }
    void init() { clearStore(); }

    // Rows cover text that INI storage treats specially: commas, which unquoted would read back as
    // a list, a leading "@" that QSettings uses for variants, ";", "=", "#", brackets, line
    // breaks, tabs, quotes, backslashes and a character outside the BMP.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("path with comma") << "C:\\Flight Sim, 2004\\Aircraft";
        QTest::newRow("linux path with comma") << "/home/me/fs9, old/Aircraft/B737";
        QTest::newRow("flag list") << flags("1", 23);
        QTest::newRow("copyright sign") << "\u00a9 Brackenhold";
        QTest::newRow("blanks at both ends") << "  padded  ";
        QTest::newRow("empty") << "";
        QTest::newRow("quotes") << "say \"hi\"";
        QTest::newRow("backslashes") << "\\\\server\\share\\";
        QTest::newRow("at sign start") << "@Variant(x)";
        QTest::newRow("semicolon equals hash") << "a;b=c#d";
        QTest::newRow("brackets") << "[Fernquill]";
        QTest::newRow("line breaks and tab") << "a\r\nb\tc";
        QTest::newRow("comma only") << ",";
        QTest::newRow("non-BMP") << QString::fromUtf8("\xf0\x9f\x9b\xab");
        QTest::newRow("minus one") << "-1";
    }
    void roundTrip()
    {
        QFETCH(QString, value);
        QVERIFY(SaveSetting("Path", value));
        QVERIFY(HasSetting("Path"));
        QCOMPARE(GetSetting("Path", "default"), value);
        // A fresh object reads the file, not a cache of this one.
        QSettings fresh(SettingsFilePath(), QSettings::IniFormat);
        // The key is read with the module's group prefix, showing values are stored in one section
        // of the file.
        QCOMPARE(fresh.value("Fernquill/Path").toString(), value);
    }

    void absentAndEmpty()
    {
        QVERIFY(!HasSetting("Path"));
        QCOMPARE(GetSetting("Path", "fallback"), "fallback");
        QVERIFY(SaveSetting("Path", ""));
        QCOMPARE(GetSetting("Path", "fallback"), ""); // present but empty is not absent
    }

    // A value typed by hand with a comma and no quotes is read as the text
    // the line holds, blanks beside the comma included.
    void handEditedList_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("value");
        // The second row shows blanks at the ends of the value are dropped while those beside the
        // comma stay; the third shows a same-named key in another section is ignored.
        QTest::newRow("comma") << QByteArray("[Fernquill]\nPath=/data/a,b\n") << "/data/a,b";
        QTest::newRow("comma and blank") << QByteArray("[Fernquill]\r\nPath = /fs9, old/Aircraft \r\n")
                                         << "/fs9, old/Aircraft";
        QTest::newRow("blanks both sides") << QByteArray("[Other]\nPath=x\n[Fernquill]\nPath=/x  ,  y\n")
                                           << "/x  ,  y";
        QTest::newRow("three parts") << QByteArray("[Fernquill]\nPath=a, b, c\n") << "a, b, c";
    }
    void handEditedList()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        // The file is overwritten behind the module's back, so GetSetting has to read the file as
        // it now is.
        testutil::writeFile(SettingsFilePath(), file);
        QCOMPARE(GetSetting("Path", ""), value);
    }

    // Every folder load saves its folder: the same value leaves the file
    // alone, and what another program wrote meanwhile is not taken for it.
    void sameValueLeavesTheFileAlone()
    {
        // Qt writes the file anew and renames it over the old one.
        const auto inode = [] {
            // The lambda returns 0 when stat fails, so a missing file shows up as a changed inode
            // rather than an unset value.
            struct stat st{};
            return ::stat(QFile::encodeName(SettingsFilePath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        QVERIFY(SaveSetting("Path", "/packs/a"));
        const auto written = inode();
        QVERIFY(SaveSetting("Path", "/packs/a"));
        // An unchanged inode proves the second save of the same value did not rewrite the file.
        QCOMPARE(inode(), written);
        testutil::writeFile(SettingsFilePath(), "[Fernquill]\nPath=/packs/other\n");
        // The file now holds another value written from outside, so this save must compare against
        // the file, not against what the module saved last, and really write.
        QVERIFY(SaveSetting("Path", "/packs/a"));
        QCOMPARE(QSettings(SettingsFilePath(), QSettings::IniFormat).value("Fernquill/Path").toString(), "/packs/a");
        // A hand-edited list is rewritten as the text it stands for.
        testutil::writeFile(SettingsFilePath(), "[Fernquill]\nPath=/data/a,b\n");
        QVERIFY(SaveSetting("Path", "/data/a,b"));
        // The comma value is stored quoted, the form in which it reads back as one string rather
        // than a list.
        QVERIFY(testutil::readFile(SettingsFilePath()).contains("Path=\"/data/a,b\""));
        // A file made read-only since is written to, and the failure told.
        QVERIFY(QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        // Restores write permission when the slot ends, even after a failed check, so init's
        // clearStore can still write in later slots.
        const auto writable = qScopeGuard([] {
            QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        // Root ignores the read-only mode, so the save succeeds only when running as root;
        // otherwise SaveSetting must return false.
        QCOMPARE(SaveSetting("Path", "/data/a,b"), ::geteuid() == 0);
    }

    // A save in a new run, the file as a run before it (or a hand) left it:
    // the bytes are Qt's own form of the settings, and a file already in that
    // form holding the value keeps its inode.
    void saveOverFileFromBefore_data()
    {
        // A row is marked untouched only when its bytes are already exactly what Qt would write;
        // any other difference, such as key order, blanks, CR LF ends, a missing final line end, a
        // comment, section order or an escape, makes SavePath rewrite the file in Qt's form even
        // though the value is the same.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("untouched");
        const QByteArray plain = "[Fernquill]\nPath=/packs/a\n";
        QTest::newRow("as Qt writes it")
            << QByteArray("[Fernquill]\nAutoUpdate=0\nPath=/packs/a b (x86)/\xc2\xa9\n")
            << "/packs/a b (x86)/\u00a9"
            << QByteArray("[Fernquill]\nAutoUpdate=0\nPath=/packs/a b (x86)/\xc2\xa9\n") << true;
        QTest::newRow("empty value") << QByteArray("[Fernquill]\nPath=\n") << ""
                                     << QByteArray("[Fernquill]\nPath=\n") << true;
        QTest::newRow("another value")
            << plain << "/packs/b" << QByteArray("[Fernquill]\nPath=/packs/b\n") << false;
        QTest::newRow("keys out of order")
            << QByteArray("[Fernquill]\nPath=/packs/a\nAutoUpdate=0\n") << "/packs/a"
            << QByteArray("[Fernquill]\nAutoUpdate=0\nPath=/packs/a\n") << false;
        QTest::newRow("blanks around the sign")
            << QByteArray("[Fernquill]\nPath = /packs/a\n") << "/packs/a" << plain << false;
        QTest::newRow("trailing blank elsewhere")
            << QByteArray("[Fernquill]\nB=x \nPath=/packs/a\n") << "/packs/a"
            << QByteArray("[Fernquill]\nB=x\nPath=/packs/a\n") << false;
        QTest::newRow("Windows line ends")
            << QByteArray("[Fernquill]\r\nPath=/packs/a\r\n") << "/packs/a" << plain << false;
        QTest::newRow("no last line end")
            << QByteArray("[Fernquill]\nPath=/packs/a") << "/packs/a" << plain << false;
        QTest::newRow("comment") << QByteArray("; mine\n[Fernquill]\nPath=/packs/a\n") << "/packs/a" << plain
                                 << false;
        QTest::newRow("other section first")
            << QByteArray("[Other]\nX=1\n\n[Fernquill]\nPath=/packs/a\n") << "/packs/a"
            << QByteArray("[Fernquill]\nPath=/packs/a\n\n[Other]\nX=1\n") << false;
        // QSettings decodes the "\x41" escape into "A", so the stored value is "aA" and is written
        // back without the escape.
        QTest::newRow("escape") << QByteArray("[Fernquill]\nPath=a\\x41\n") << "aA"
                                << QByteArray("[Fernquill]\nPath=aA\n") << false;
        // Before and after bytes match here, but the row is not marked untouched, so its inode is
        // not checked.
        QTest::newRow("quoted") << QByteArray("[Fernquill]\nPath=\"/a,b\"\n") << "/a,b"
                                << QByteArray("[Fernquill]\nPath=\"/a,b\"\n") << false;
    }
    void saveOverFileFromBefore()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QFETCH(bool, untouched);
        testutil::writeFile(SettingsFilePath(), before);
        struct stat was
        {
        }, now{};
        QCOMPARE(::stat(QFile::encodeName(SettingsFilePath()).constData(), &was), 0);
        QVERIFY(SavePath(value));
        QCOMPARE(testutil::readFile(SettingsFilePath()), after);
        QCOMPARE(::stat(QFile::encodeName(SettingsFilePath()).constData(), &now), 0);
        // Rows not marked untouched only skip the inode check; they do not require a new inode.
        if (untouched)
            QCOMPARE(now.st_ino, was.st_ino);
    }

    // The table has 11 keys, each with a kind and default text; AnalyzeOptions defaults to 22
    // flags, while loading pads it to 23, as the padding rows show.
    void keyTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("defaultValue");
        QTest::newRow("AnalyzeOptions") << "AnalyzeOptions" << int(Kind::FlagList) << flags("1", 22);
        QTest::newRow("AutoBackup") << "AutoBackup" << int(Kind::Switch) << "1";
        QTest::newRow("AutoUpdate") << "AutoUpdate" << int(Kind::Switch) << "1";
        QTest::newRow("DataGrid") << "DataGrid" << int(Kind::FlagList) << flags("0", 15);
        QTest::newRow("Editor") << "Editor" << int(Kind::Switch) << "1";
        QTest::newRow("IsMerrow") << "IsMerrow" << int(Kind::Switch) << "1";
        QTest::newRow("LastCheck") << "LastCheck" << int(Kind::Text) << "0";
        QTest::newRow("Path") << "Path" << int(Kind::Text) << "";
        QTest::newRow("Resizeable") << "Resizeable" << int(Kind::Switch) << "0";
        QTest::newRow("ToolTips") << "ToolTips" << int(Kind::Switch) << "1";
        QTest::newRow("Update") << "Update" << int(Kind::Switch) << "1";
    }
    void keyTable()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(QString, defaultValue);
        QCOMPARE(Keys().size(), 11);
        const auto it =
            std::find_if(Keys().cbegin(), Keys().cend(), [&](const KeyInfo& k) { return k.key == key; });
        QVERIFY(it != Keys().cend());
        QCOMPARE(int(it->kind), kind);
        QCOMPARE(it->defaultValue, defaultValue);
        QCOMPARE(DefaultFor(key), defaultValue);
        // init left the store empty, so GetSetting falls back to the default passed in, which must
        // equal the table's.
        QCOMPARE(GetSetting(key, DefaultFor(key)), defaultValue);
    }

    // The rows show SwitchValue reads any finite number, blanks around it allowed: zero, including
    // "0.0", is off and every other value is on; empty text, words, "True", "nan", "inf" and
    // trailing text give no value.
    void switchValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 0 off, 1 on, -1 cannot be converted
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("2") << "2" << 1;
        QTest::newRow("fraction") << "0.5" << 1;
        QTest::newRow("zero fraction") << "0.0" << 0;
        QTest::newRow("blanks") << " 1 " << 1;
        QTest::newRow("exponent") << "1e3" << 1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("word") << "yes" << -1;
        QTest::newRow("True") << "True" << -1;
        QTest::newRow("number then text") << "1x" << -1;
        QTest::newRow("nan") << "nan" << -1;
        QTest::newRow("inf") << "inf" << -1;
    }
    void switchValue()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<bool> v = SwitchValue(text);
        QCOMPARE(v.has_value(), expected >= 0);
        if (v)
            QCOMPARE(int(*v), expected);
    }

    void switchesReadAndToggle()
    {
        // With nothing stored, GetSwitch falls back to the key table's defaults.
        QCOMPARE(GetSwitch("Resizeable"), std::optional<bool>(false)); // defaults
        QCOMPARE(GetSwitch("ToolTips"), std::optional<bool>(true));
        QVERIFY(SaveSetting("Update", "0"));
        QCOMPARE(GetSwitch("Update"), std::optional<bool>(false));
        // The switch reads off, so the toggle saves on, stored as the text "1".
        QVERIFY(SaveSwitch("Update", !*GetSwitch("Update")));
        QCOMPARE(GetSetting("Update", ""), "1");
        QVERIFY(SaveSetting("Editor", "on"));
        // Stored text that is not a number gives no value rather than the default.
        QVERIFY(!GetSwitch("Editor").has_value()); // start-up reports this
    }

    // PadAnalyzeOptions appends "1" flags until there are 23, e.g. "0" becomes "0" followed by 22
    // ones; lists of 23 or more are returned unchanged with changed false, and empty text is
    // padded from the 23-flag default.
    void padding_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("padded");
        QTest::addColumn<bool>("changed");
        QTest::newRow("default 22") << flags("1", 22) << flags("1", 23) << true;
        QTest::newRow("22 ending in 0") << flags("1", 21) + "\u00a6"
                                                            "0"
                                        << flags("1", 21) + "\u00a6"
                                                            "0\u00a6"
                                                            "1"
                                        << true;
        QTest::newRow("one flag") << "0"
                                  << "0\u00a6" + flags("1", 22) << true;
        QTest::newRow("23") << flags("0", 23) << flags("0", 23) << false;
        QTest::newRow("24") << flags("0", 24) << flags("0", 24) << false;
        QTest::newRow("empty counts as absent") << "" << flags("1", 23) << true;
    }
    void padding()
    {
        QFETCH(QString, stored);
        QFETCH(QString, padded);
        QFETCH(bool, changed);
        const PaddedFlags p = PadAnalyzeOptions(stored);
        QCOMPARE(p.value, padded);
        QCOMPARE(p.changed, changed);
        // The padded list has exactly max(23, stored count) flags, so padding only appends and
        // never drops flags.
        QCOMPARE(SplitFlags(p.value).size(), std::max<qsizetype>(23, SplitFlags(stored).size()));
    }

    void firstStartStoresOnlyAnalyzeOptions()
    {
        // On a first start only AnalyzeOptions is written, as 23 ones; every other key keeps its
        // default without being stored.
        QCOMPARE(LoadAnalyzeOptions(), flags("1", 23));
        QSettings s(SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(s.allKeys(), QStringList({"Fernquill/AnalyzeOptions"}));
        QCOMPARE(s.value("Fernquill/AnalyzeOptions").toString(), flags("1", 23));
    }

    void storedOptionsPaddedOrLeft_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        QTest::newRow("22 flags gain a 23rd") << flags("0", 22)
                                              << flags("0", 22) + "\u00a6"
                                                                  "1";
        QTest::newRow("24 flags untouched") << flags("0", 24) << flags("0", 24);
    }
    void storedOptionsPaddedOrLeft()
    {
        QFETCH(QString, stored);
        QFETCH(QString, after);
        QVERIFY(SaveSetting("AnalyzeOptions", stored));
        const QByteArray before = testutil::readFile(SettingsFilePath());
        QCOMPARE(LoadAnalyzeOptions(), after);
        QCOMPARE(GetSetting("AnalyzeOptions", ""), after);
        // Bytes are compared only when no padding was needed, proving that loading a list already
        // long enough does not rewrite the file.
        if (stored == after)
            QCOMPARE(testutil::readFile(SettingsFilePath()), before);
    }

    // BuildFlagList writes "1" and "0" for check boxes, but "-1" and "0" for list rows, joined
    // with the broken bar; an empty list gives an empty string.
    void flagLists_data()
    {
        QTest::addColumn<QList<bool>>("states");
        QTest::addColumn<bool>("listRows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("check boxes") << QList<bool>{true, false, true} << false
                                     << "1\u00a6"
                                        "0\u00a6"
                                        "1";
        QTest::newRow("list rows") << QList<bool>{false, true, false} << true
                                   << "0\u00a6-1\u00a6"
                                      "0";
        QTest::newRow("one") << QList<bool>{true} << false << "1";
        QTest::newRow("none") << QList<bool>{} << false << "";
    }
    void flagLists()
    {
        QFETCH(QList<bool>, states);
        QFETCH(bool, listRows);
        QFETCH(QString, expected);
        QCOMPARE(BuildFlagList(states, listRows), expected);
    }
};

// Builds a main with a QCoreApplication that runs the private slots, calling initTestCase first
// and init before each one.
QTEST_GUILESS_MAIN(TestModSettings)
#include "tst_modsettings.moc"
