/*
 * Tests the Wine prefix helpers: finding the prefix from WINEPREFIX and HOME, turning Windows
 * paths into Linux paths through drive_c and the dosdevices links, telling a 64-bit prefix from
 * its system.reg arch line, and finding the roaming AppData folder. Each data-driven slot has a
 * matching _data slot whose rows Qt Test feeds in through QFETCH. Each test builds a throwaway
 * prefix inside a QTemporaryDir with makePrefix and uses EnvGuard to set HOME, WINEPREFIX or USER
 * only for that test. Placeholders such as <home>, <p> and <tmp> in the rows are replaced once the
 * temporary path is known.
 */
#include "platform/WinePrefix.h"

#include "TestUtil.h"
#include "WineFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace platform::wine;

namespace {

// Creates link pointing at target exactly as written, so a relative target like ../drive_c
// resolves from the link's own folder; both paths go through QFile::encodeName so non-ASCII names
// reach the system call in the local file name encoding.
void symlink(const QString& target, const QString& link)
{
    QVERIFY(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0);
}

// Wraps body in a registry file under a fixed user key, headed by the given arch line; passing an
// empty arch drops that line, which the "old file without arch" row relies on.
QByteArray regFile(const QByteArray& body, const QByteArray& arch = "#arch=win64\n")
{
    return testutil::registryFile("\\\\User\\\\S-1-5-21-0-0-0-1000", arch + body);
}

// A prefix as winecfg leaves it: drive_c, and drive links c: and z:.
void makePrefix(const QString& prefix)
{
    testutil::makeDir(prefix + "/drive_c/windows");
    testutil::makeDir(prefix + "/dosdevices");
    // c: is relative, so it resolves inside whatever folder prefix names; z: maps to the
    // filesystem root, which the "drive z" row relies on.
    symlink("../drive_c", prefix + "/dosdevices/c:");
    symlink("/", prefix + "/dosdevices/z:");
}

// Sets or clears an environment variable for one test and puts it back after.
class EnvGuard
{
public:
    // m_had is read before anything changes because qgetenv returns an empty array both for an
    // unset variable and for one set to empty, and the destructor must tell them apart.
    EnvGuard(const char* name, const QByteArray* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Restores the variable exactly: a variable that was set, even to empty, gets its old bytes
    // back, and one that was unset is removed again.
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; every caller passes a string
    // literal.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestWinePrefix : public QObject
{
    Q_OBJECT
private slots:
    // Rows expect trailing slashes stripped except for the root itself, an empty WINEPREFIX
    // treated like an unset one, and a relative value resolved against the current directory.
    void prefixLocation_data()
    {
        QTest::addColumn<QByteArray>("wineprefix"); // "<unset>" clears the variable
        QTest::addColumn<QString>("expected");      // "<home>" and "<cwd>" are replaced
        QTest::newRow("absolute") << QByteArray("/opt/fs9") << "/opt/fs9";
        QTest::newRow("trailing slashes") << QByteArray("/opt/fs9///") << "/opt/fs9";
        QTest::newRow("root") << QByteArray("/") << "/";
        QTest::newRow("unset") << QByteArray("<unset>") << "<home>/.wine";
        QTest::newRow("empty") << QByteArray("") << "<home>/.wine";
        QTest::newRow("relative") << QByteArray("pfx/") << "<cwd>/pfx";
    }
    void prefixLocation()
    {
        QFETCH(QByteArray, wineprefix);
        QFETCH(QString, expected);
        // HOME points at a fresh folder so the "<home>/.wine" rows never depend on the real home
        // directory.
        QTemporaryDir home;
        const QByteArray homeBytes = QFile::encodeName(home.path());
        const EnvGuard h("HOME", &homeBytes);
        // The "<unset>" marker becomes nullptr so the guard removes the variable instead of
        // setting it to the marker text.
        const EnvGuard w("WINEPREFIX", wineprefix == "<unset>" ? nullptr : &wineprefix);
        expected.replace("<home>", home.path()).replace("<cwd>", QDir::currentPath());
        QCOMPARE(prefixPath(), expected);
    }

    void windowsPaths_data()
    {
        QTest::addColumn<QString>("windows");  // "<tmp>" is the fixture folder written the Windows way
        QTest::addColumn<QString>("expected"); // "<p>" the prefix, "<tmp>" the fixture folder
        QTest::addColumn<bool>("exists");
        const QString fs9 = "<p>/drive_c/Program Files (x86)/Microsoft Games/Flight Simulator 9";
        QTest::newRow("exact") << "C:\\Program Files (x86)\\Microsoft Games\\Flight Simulator 9" << fs9
                               << true;
        QTest::newRow("other case")
            << "c:\\PROGRAM FILES (X86)\\microsoft games\\flight simulator 9\\AIRCRAFT" << fs9 + "/Aircraft"
            << true;
        QTest::newRow("\\\\?\\ prefix") << "\\\\?\\C:\\Program Files (x86)"
                                        << "<p>/drive_c/Program Files (x86)" << true;
        QTest::newRow("\\??\\ prefix") << "\\??\\c:\\program files (x86)"
                                       << "<p>/drive_c/Program Files (x86)" << true;
        QTest::newRow("empty parts") << "C:\\\\Program Files (x86)\\\\\\Microsoft Games\\"
                                     << "<p>/drive_c/Program Files (x86)/Microsoft Games" << true;
        QTest::newRow("forward slashes") << "C:/Program Files (x86)/Microsoft Games"
                                         << "<p>/drive_c/Program Files (x86)/Microsoft Games" << true;
        QTest::newRow("dot dot stays on drive") << "C:\\..\\..\\windows\\.\\..\\Windows"
                                                << "<p>/drive_c/windows" << true;
        QTest::newRow("drive only") << "C:"
                                    << "<p>/drive_c" << true;
        QTest::newRow("drive root") << "C:\\"
                                    << "<p>/drive_c" << true;
        QTest::newRow("missing tail keeps spelling") << "C:\\windows\\No Such\\File.cfg"
                                                     << "<p>/drive_c/windows/No Such/File.cfg" << false;
        // f: points outside the prefix at <tmp>/other, and DATA must take the on-disk spelling
        // Data.
        QTest::newRow("linked drive") << "F:\\DATA\\fsx.cfg"
                                      << "<tmp>/other/Data/fsx.cfg" << true;
        // The test turns <tmp> into its backslash form, e.g. /tmp/abc becomes \tmp\abc, so the
        // input reads Z:\tmp\abc\other\data and resolves through z: to the root.
        QTest::newRow("drive z") << "Z:<tmp>\\other\\data"
                                 << "<tmp>/other/Data" << true;
        QTest::newRow("dangling drive link") << "D:\\Games"
                                             << "<p>/dosdevices/d:/Games" << false;
        // Only e:: exists (created below), not e:, so e: counts as no drive and falls back to the
        // plain dosdevices path.
        QTest::newRow("raw device only") << "E:\\x"
                                         << "<p>/dosdevices/e:/x" << false;
        QTest::newRow("no such drive") << "Q:\\x"
                                       << "<p>/dosdevices/q:/x" << false;
        QTest::newRow("unc") << "\\\\server\\share\\x"
                             << "<p>/dosdevices/unc/server/share/x" << false;
        QTest::newRow("\\\\?\\UNC") << "\\\\?\\UNC\\server\\share"
                                    << "<p>/dosdevices/unc/server/share" << false;
        QTest::newRow("relative") << "relative\\path"
                                  << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void windowsPaths()
    {
        QFETCH(QString, windows);
        QFETCH(QString, expected);
        QFETCH(bool, exists);
        QTemporaryDir tmp;
        const QString prefix = tmp.path() + "/pfx";
        makePrefix(prefix);
        testutil::makeDir(prefix +
                          "/drive_c/Program Files (x86)/Microsoft Games/Flight Simulator 9/Aircraft");
        testutil::writeFile(tmp.path() + "/other/Data/fsx.cfg", "[Main]\r\n");
        symlink(tmp.path() + "/other", prefix + "/dosdevices/f:");
        symlink(tmp.path() + "/gone", prefix + "/dosdevices/d:");
        // A name with two colons; the "raw device only" row expects it never to be taken for drive
        // e:.
        symlink("/dev/null", prefix + "/dosdevices/e::");
        windows.replace("<tmp>", QString(tmp.path()).replace('/', '\\'));
        expected.replace("<p>", prefix).replace("<tmp>", tmp.path());

        const QString linux = toLinuxPath(windows, prefix);
        QCOMPARE(linux, expected);
        // The existence check separates rows that land on real files from rows where only a path
        // is returned with nothing behind it.
        QCOMPARE(QFileInfo::exists(linux), exists);
    }

    // With no prefix argument the path is resolved against prefixPath(), so this also checks that
    // a trailing slash in WINEPREFIX is dropped and that WINDOWS takes the on-disk spelling
    // windows.
    void usesWineprefix()
    {
        QTemporaryDir tmp;
        makePrefix(tmp.path());
        const QByteArray env = QFile::encodeName(tmp.path()) + "/";
        const EnvGuard w("WINEPREFIX", &env);
        QCOMPARE(toLinuxPath(u"C:\\WINDOWS"), tmp.path() + "/drive_c/windows");
    }

    // Only a real registry file with an explicit #arch=win64 line counts as 64-bit; a missing
    // file, a win32 line, no arch line or a bare header without registry content all give false.
    void win64_data()
    {
        QTest::addColumn<QByteArray>("systemReg"); // "<none>": no file
        QTest::addColumn<bool>("win64");
        QTest::newRow("win64") << regFile("") << true;
        QTest::newRow("win32") << regFile("", "#arch=win32\n") << false;
        QTest::newRow("old file without arch") << regFile("", "") << false;
        QTest::newRow("no system.reg") << QByteArray("<none>") << false;
        QTest::newRow("not a registry") << QByteArray("#arch=win64\n") << false;
    }
    void win64()
    {
        QFETCH(QByteArray, systemReg);
        QFETCH(bool, win64);
        QTemporaryDir tmp;
        if (systemReg != "<none>")
            testutil::writeFile(tmp.path() + "/system.reg", systemReg);
        QCOMPARE(isWin64(tmp.path()), win64);
    }

    // Rows fix the lookup order: a Shell Folders AppData value whose folder exists, then User
    // Shell Folders with %USERPROFILE% taken from Volatile Environment, the ProfileList or
    // users/$USER, then a scan of users and windows/profiles that prefers $USER and
    // AppData/Roaming over Application Data.
    void appData_data()
    {
        QTest::addColumn<QByteArray>("userReg");
        QTest::addColumn<QByteArray>("systemReg");
        QTest::addColumn<QStringList>("folders"); // created below drive_c/
        QTest::addColumn<QByteArray>("user");     // $USER
        QTest::addColumn<QString>("expected");    // below drive_c/, empty for none
        const QByteArray shell =
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders]\n";
        const QByteArray userShell =
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders]\n"
            "\"AppData\"=str(2):\"%USERPROFILE%\\\\AppData\\\\Roaming\"\n";
        const QByteArray volatileBob = "[Volatile Environment]\n\"USERPROFILE\"=\"C:\\\\users\\\\bob\"\n";
        const QStringList both = {"users/alice/AppData/Roaming", "users/bob/AppData/Roaming"};

        // Shell Folders names bob while $USER is alice, so getting bob shows the registry value
        // beats the scan.
        QTest::newRow("shell folders first")
            << shell + "\"AppData\"=\"C:\\\\users\\\\bob\\\\AppData\\\\Roaming\"\n" + userShell
            << QByteArray() << both << QByteArray("alice") << "users/bob/AppData/Roaming";
        QTest::newRow("shell folders other case")
            << shell + "\"appdata\"=\"c:\\\\USERS\\\\BOB\\\\appdata\\\\roaming\"\n"
            << QByteArray() << both << QByteArray("alice") << "users/bob/AppData/Roaming";
        // The Shell Folders folder does not exist, so the lookup falls through to User Shell
        // Folders, where %USERPROFILE% comes from Volatile Environment and gives bob.
        QTest::newRow("missing folder: user shell folders")
            << shell + "\"AppData\"=\"C:\\\\users\\\\gone\\\\AppData\\\\Roaming\"\n" + userShell + volatileBob
            << QByteArray() << both << QByteArray("alice") << "users/bob/AppData/Roaming";
        // USER is nobody, so only the ProfileList entry in system.reg, with %SystemDrive% expanded
        // to the C: drive, can pick dave.
        QTest::newRow("user profile from profile list")
            << userShell
            << QByteArray("[Software\\\\Microsoft\\\\Windows "
                          "NT\\\\CurrentVersion\\\\ProfileList\\\\S-1-5-21-0-0-0-1000]\n"
                          "\"ProfileImagePath\"=str(2):\"%SystemDrive%\\\\users\\\\dave\"\n")
            << QStringList({"users/alice/AppData/Roaming", "users/dave/AppData/Roaming"})
            << QByteArray("nobody") << "users/dave/AppData/Roaming";
        // The variable is written in lower case and no registry key gives a profile, so
        // users/$USER supplies it; Custom exists only for bob.
        QTest::newRow("user profile from $USER")
            << QByteArray(
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders]\n"
                   "\"AppData\"=str(2):\"%userprofile%\\\\Custom\"\n")
            << QByteArray() << QStringList({"users/alice/AppData/Roaming", "users/bob/Custom"})
            << QByteArray("bob") << "users/bob/Custom";
        // No folder matches USER, so the scan passes over Public, which has no roaming folder, and
        // takes bob.
        QTest::newRow("scan: listing order")
            << QByteArray() << QByteArray()
            << QStringList({"users/Public/Documents", "users/bob/AppData/Roaming"}) << QByteArray("nobody")
            << "users/bob/AppData/Roaming";
        // USER in upper case still picks bob over alice even though alice sorts first.
        QTest::newRow("scan: current user first")
            << QByteArray() << QByteArray() << both << QByteArray("BOB") << "users/bob/AppData/Roaming";
        QTest::newRow("scan: ignores case")
            << QByteArray() << QByteArray() << QStringList({"Users/bob/appdata/ROAMING"}) << QByteArray("bob")
            << "Users/bob/appdata/ROAMING";
        QTest::newRow("scan: Roaming before Application Data")
            << QByteArray() << QByteArray()
            << QStringList({"users/alice/Application Data", "users/bob/AppData/Roaming"})
            << QByteArray("alice") << "users/bob/AppData/Roaming";
        QTest::newRow("scan: Application Data")
            << QByteArray() << QByteArray() << QStringList({"users/bob/Application Data"}) << QByteArray("x")
            << "users/bob/Application Data";
        QTest::newRow("scan: windows profiles")
            << QByteArray() << QByteArray() << QStringList({"windows/profiles/bob/Application Data"})
            << QByteArray("x") << "windows/profiles/bob/Application Data";
        // No folder looks like AppData, so the expected result is a null QString.
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QStringList({"users/bob/Documents"})
                                 << QByteArray("bob") << "";
    }
    void appData()
    {
        QFETCH(QByteArray, userReg);
        QFETCH(QByteArray, systemReg);
        QFETCH(QStringList, folders);
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        makePrefix(tmp.path());
        // Both files are always written, even with an empty body, so each still carries its header
        // and arch line.
        testutil::writeFile(tmp.path() + "/user.reg", regFile(userReg));
        testutil::writeFile(tmp.path() + "/system.reg", regFile(systemReg));
        for (const QString& f : folders)
            testutil::makeDir(tmp.path() + "/drive_c/" + f);
        const EnvGuard u("USER", &user);
        QCOMPARE(roamingAppDataPath(tmp.path()),
                 expected.isEmpty() ? QString() : tmp.path() + "/drive_c/" + expected);
    }

    // Windows expands a value to at most 32767 characters; variables that
    // name each other many times over would otherwise grow without end.
    void appDataVariablesThatMultiply()
    {
        QTemporaryDir tmp;
        makePrefix(tmp.path());
        // Each round of expansion makes the text a hundred times longer.
        const auto times = [](const QByteArray& text) { return text.repeated(100); };
        // AppData holds 100 copies of %a%, and a, b and c each hold 100 of the next name, so full
        // expansion would reach 100^4 = 100,000,000 characters of x, far past the 32767 limit.
        const QByteArray env = "[Volatile Environment]\n\"a\"=\"" + times("%b%") + "\"\n\"b\"=\"" +
                               times("%c%") + "\"\n\"c\"=\"" + times("%d%") + "\"\n\"d\"=\"x\"\n";
        testutil::writeFile(tmp.path() + "/user.reg",
                            regFile(env + "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer"
                                          "\\\\User Shell Folders]\n\"AppData\"=str(2):\"" +
                                    times("%a%") + "\"\n"));
        testutil::writeFile(tmp.path() + "/system.reg", regFile({}));
        // The expected answer is the folder found by the scan, so the oversized value must be
        // given up on and the lookup must move on.
        testutil::makeDir(tmp.path() + "/drive_c/users/bob/AppData/Roaming");
        const QByteArray bob = "bob";
        const EnvGuard u("USER", &bob);
        QCOMPARE(roamingAppDataPath(tmp.path()), tmp.path() + "/drive_c/users/bob/AppData/Roaming");
    }
};

// A GUI-less main is enough for these file and environment tests; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestWinePrefix)
#include "tst_wineprefix.moc"
