#include "shared/modSettings.h"

#include "platform/FileIo.h"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <cmath>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace modSettings {

namespace {

QString repeatFlags(const QString& flag, int count)
{
    QStringList flags;
    for (int i = 0; i < count; ++i)
        flags.append(flag);
    return JoinFlags(flags);
}

// One QSettings per call: the object is cheap, and Qt shares the parsed file
// between instances in the process.
struct Store
{
    Store() : settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication)
    {
        settings.beginGroup(kSection);
    }
    QSettings settings;
};

struct LastSave
{
    QString key;
    QString value;
    QString file;
    std::optional<platform::fileio::FileIdentity> identity; // none: nothing to compare with
};

LastSave& lastSave()
{
    static LastSave last;
    return last;
}

// A key Qt writes as it is, with no escapes.
bool isPlainKey(QStringView key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
              u == u'-' || u == u'.'))
            return false;
    }
    return true;
}

// A value Qt writes as it is: no quotes around it (no separators, no blanks
// at either end), no escapes (no control characters, quotes or backslashes),
// no "@" of its own in front.
bool isPlainValue(QStringView value)
{
    if (value.startsWith(u'@') || value.startsWith(u' ') || value.endsWith(u' '))
        return false;
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'"' || u == u'\\' || u == u';' || u == u',' || u == u'=' ||
            c.isSurrogate())
            return false;
    }
    return true;
}

// Whether the settings file holds exactly what a save of `key` = `value`
// would write, so that writing it again would change no byte. Qt writes our
// one section with its keys in order, one "key=value" line each; a file in
// that very form (nothing else in it, nothing Qt would quote or escape), that
// already holds the value, and that a save could replace is left alone.
// Anything else is written as before.
bool fileAlreadyHolds(QSettings& settings, const QString& key, const QString& value)
{
    const QString path = settings.fileName();
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st{};
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(native.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0)
        return false;
    QByteArray bytes;
    if (!platform::fileio::readAllFresh(path, &bytes))
        return false;
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return false;
    const QString header = u'[' + kSection + QStringLiteral("]\n");
    if (text.size() <= header.size() || !text.startsWith(header) || !text.endsWith(u'\n'))
        return false;
    const QStringView body = QStringView(text).sliced(header.size(), text.size() - header.size() - 1);
    QStringList keys;
    bool holds = false;
    for (QStringView line : body.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return false;
        const QStringView k = line.first(eq), v = line.sliced(eq + 1);
        if (!isPlainKey(k) || !isPlainValue(v) || (!keys.isEmpty() && !(QStringView(keys.constLast()) < k)))
            return false;
        // What Qt read must be that very text, or its own writing would differ.
        const QVariant stored = settings.value(k.toString());
        if (stored.typeId() != QMetaType::QString || stored.toString() != v)
            return false;
        keys.append(k.toString());
        holds = holds || (k == key && v == value);
    }
    if (!holds)
        return false;
    settings.endGroup();
    const qsizetype everything = settings.allKeys().size();
    settings.beginGroup(kSection);
    return everything == keys.size();
}

// The text after "=" on the line of `key` in our section of the settings
// file, as typed; none when the file or the line cannot be read.
std::optional<QString> typedValue(const QString& path, const QString& key)
{
    QByteArray bytes;
    if (!platform::fileio::readAllFresh(path, &bytes))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes);
    std::optional<QString> found;
    bool inSection = false;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start).trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == QString(u'[' + kSection + u']');
        } else if (inSection) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.first(eq).trimmed() == key)
                found = line.sliced(eq + 1).trimmed().toString(); // the last one counts, as for Qt
        }
        start = end + 1;
    }
    return found;
}

} // namespace

const QList<KeyInfo>& Keys()
{
    static const QList<KeyInfo> keys = {
        {QStringLiteral("AnalyzeOptions"), Kind::FlagList, repeatFlags(QStringLiteral("1"), 22)},
        {QStringLiteral("AutoBackup"), Kind::Switch, QStringLiteral("1")},
        {QStringLiteral("AutoUpdate"), Kind::Switch, QStringLiteral("1")},
        {QStringLiteral("DataGrid"), Kind::FlagList, repeatFlags(QStringLiteral("0"), kDataGridFlagCount)},
        {QStringLiteral("Editor"), Kind::Switch, QStringLiteral("1")},
        {QStringLiteral("IsMerrow"), Kind::Switch, QStringLiteral("1")},
        {QStringLiteral("LastCheck"), Kind::Text, QStringLiteral("0")},
        {QStringLiteral("Path"), Kind::Text, QString()},
        {QStringLiteral("Resizeable"), Kind::Switch, QStringLiteral("0")},
        {QStringLiteral("ToolTips"), Kind::Switch, QStringLiteral("1")},
        {QStringLiteral("Update"), Kind::Switch, QStringLiteral("1")},
    };
    return keys;
}

QString DefaultFor(const QString& key)
{
    for (const KeyInfo& k : Keys()) {
        if (k.key == key)
            return k.defaultValue;
    }
    return {};
}

QString GetSetting(const QString& key, const QString& defaultValue)
{
    Store s;
    if (!s.settings.contains(key))
        return defaultValue;
    const QVariant v = s.settings.value(key);
    // We always write quoted text, but a hand-edited line with a comma reads
    // back as a list; give the user's text back rather than nothing.
    // Qt drops the blanks beside each comma; the line as typed keeps them.
    if (v.typeId() == QMetaType::QStringList) {
        const QStringList parts = v.toStringList();
        if (const std::optional<QString> typed = typedValue(s.settings.fileName(), key)) {
            QStringList typedParts = typed->split(u',');
            for (QString& part : typedParts)
                part = part.trimmed();
            if (typedParts == parts)
                return *typed;
        }
        return parts.join(u',');
    }
    return v.toString();
}

bool SaveSetting(const QString& key, const QString& value)
{
    // Every folder load saves its folder. When this same value was the last
    // one saved and the file is still exactly as that save left it (same
    // file, size, mode and times), writing it again would give the same
    // bytes: it is left alone. Anything else about the file writes.
    LastSave& last = lastSave();
    if (last.identity && last.key == key && last.value == value &&
        platform::fileio::regularFileIdentity(last.file) == last.identity)
        return true;
    last.identity.reset();
    Store s;
    // A start-up saves what the file already says: its bytes would not
    // change, and neither does the file.
    if (!fileAlreadyHolds(s.settings, key, value)) {
        s.settings.setValue(key, value);
        s.settings.sync();
        if (s.settings.status() != QSettings::NoError)
            return false;
    }
    last.key = key;
    last.value = value;
    last.file = s.settings.fileName();
    last.identity = platform::fileio::regularFileIdentity(last.file);
    return true;
}

namespace {
QString g_heldPath;
} // namespace

bool SavePath(const QString& folder)
{
    g_heldPath.clear();
    return SaveSetting(QStringLiteral("Path"), folder);
}

void HoldPath(const QString& folder)
{
    g_heldPath = folder;
}

bool StoreHeldPath()
{
    if (g_heldPath.isEmpty())
        return true;
    const QString folder = std::exchange(g_heldPath, QString());
    return SaveSetting(QStringLiteral("Path"), folder);
}

bool HasSetting(const QString& key)
{
    Store s;
    return s.settings.contains(key);
}

QString SettingsFilePath()
{
    Store s;
    return s.settings.fileName();
}

std::optional<bool> SwitchValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        d = QLocale::system().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d != 0.0;
}

std::optional<bool> GetSwitch(const QString& key)
{
    return SwitchValue(GetSetting(key, DefaultFor(key)));
}

bool SaveSwitch(const QString& key, bool on)
{
    return SaveSetting(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString JoinFlags(const QStringList& flags)
{
    return flags.join(kFlagSeparator);
}

QString BuildFlagList(const QList<bool>& states, bool listRows)
{
    const QString on = listRows ? QStringLiteral("-1") : QStringLiteral("1");
    QStringList flags;
    for (bool s : states)
        flags.append(s ? on : QStringLiteral("0"));
    return JoinFlags(flags);
}

QStringList SplitFlags(const QString& list)
{
    return list.split(kFlagSeparator);
}

PaddedFlags PadAnalyzeOptions(const QString& value)
{
    // An empty stored value has no flag to keep; the literal rule would make
    // its first flag an empty text, which no check box can show.
    if (value.isEmpty())
        return {repeatFlags(QStringLiteral("1"), kAnalyzeFlagCount), true};
    PaddedFlags out{value, false};
    qsizetype count = value.count(kFlagSeparator) + 1;
    while (count < kAnalyzeFlagCount) {
        out.value += kFlagSeparator + QStringLiteral("1");
        out.changed = true;
        ++count;
    }
    return out;
}

QString LoadAnalyzeOptions()
{
    const QString key = QStringLiteral("AnalyzeOptions");
    const PaddedFlags padded = PadAnalyzeOptions(GetSetting(key, DefaultFor(key)));
    if (padded.changed)
        SaveSetting(key, padded.value);
    return padded.value;
}

} // namespace modSettings
