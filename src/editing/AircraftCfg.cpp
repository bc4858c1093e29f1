/*
 * Reads and writes the text of aircraft.cfg values for the editing screens. Section names are
 * sorted into kinds, and entry keys and effect slots are matched against fixed tables,
 * case-insensitively, with a quick path for ASCII names. Each read function turns a stored value
 * into the text a box shows, and its "WriteText" partner turns the box back into the value to
 * store: file and folder fields with "<default>", the atc_heavy tick, the wing span, exits split
 * into boxes plus a trailing remark, and effects with their ",1" flag. Grid rows are mapped to
 * entry sections by position and by occurrence among same-named sections. A single ".zib" backup
 * copy sits beside the cfg.
 */
#include "editing/AircraftCfg.h"

#include "platform/HexDigit.h"
#include "platform/PathResolver.h"
#include "shared/modGlobal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace AircraftCfg {

namespace {

// Shown for a file or folder field that is empty once its comment is stripped; fileFolderWriteText
// turns it back into a single space.
constexpr auto kDefault = QLatin1StringView("<default>");

// Left$(name, n) lower-cased, compared with an ASCII literal.
bool prefixIs(QStringView text, QLatin1StringView lowerPrefix)
{
    // Only the first lowerPrefix.size() characters are compared, so "FLTSIM.12" matches "fltsim.",
    // and so does any name that merely begins with the prefix. A name shorter than the prefix
    // never matches.
    return text.left(lowerPrefix.size()).toString().toLower() == lowerPrefix;
}

// Case-insensitive match against a lower-case ASCII key. ASCII characters are lowered in place
// without building a string, for example 'T' (0x54) + 32 gives 't' (0x74). The first non-ASCII
// character switches to a full Unicode toLower comparison.
bool sameKey(QStringView keyName, const char* lowerKey)
{
    const QLatin1StringView wanted(lowerKey);
    if (keyName.size() != wanted.size()) {
        // Lower-casing keeps the length of all but a few non-ASCII letters.
        for (const QChar c : keyName) {
            if (c.unicode() >= 0x80)
                return keyName.toString().toLower() == wanted;
        }
        return false;
    }
    for (qsizetype i = 0; i < keyName.size(); ++i) {
        const char16_t c = keyName[i].unicode();
        if (c >= 0x80)
            return keyName.toString().toLower() == wanted;
        const char16_t lower = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        if (lower != wanted[i].unicode())
            return false;
    }
    return true;
}

// Its position in this array is the index that entryKeyIndex returns and readEntryValue takes.
// Each key carries a number and the rule its value is read with.
constexpr std::array<EntryKey, kEntryKeyCount> kEntryKeys = {{
    {"title", 2, ReadRule::Stripped},
    {"atc_parking_types", 3, ReadRule::StrippedUpper},
    {"atc_parking_codes", 4, ReadRule::Stripped},
    {"ui_createdby", 5, ReadRule::Stripped},
    {"ui_typerole", 6, ReadRule::Stripped},
    {"ui_manufacturer", 7, ReadRule::Stripped},
    {"ui_type", 8, ReadRule::Stripped},
    {"ui_variation", 9, ReadRule::Stripped},
    {"model", 10, ReadRule::FileFolder},
    {"sim", 11, ReadRule::Stripped},
    {"atc_id", 12, ReadRule::Stripped},
    {"atc_flight_number", 13, ReadRule::Stripped},
    {"atc_airline", 14, ReadRule::Stripped},
    {"atc_heavy", 15, ReadRule::Stripped},
    {"atc_model", 16, ReadRule::Stripped},
    {"texture", 17, ReadRule::FileFolder},
    {"description", 0, ReadRule::Raw},
}};

// The position here is what effectSlotIndex returns; each slot holds its key, a file name and a
// flag.
constexpr std::array<EffectSlot, kEffectSlotCount> kEffectSlots = {{
    {"wake", "fx_wake", false},
    {"water", "fx_spray", false},
    {"dirt", "fx_tchdrt", false},
    {"concrete", "fx_sparks", false},
    {"touchdown", "fx_tchdwn", true},
    {"contrail", "fx_contrail_l", false},
    {"startup", "fx_engstrt", true},
    {"vaportrail_l", "fx_vaportrail_l", false},
    {"vaportrail_r", "fx_vaportrail_r", false},
    {"l_wingtipvortice", "fx_wingtipvortice_l", true},
    {"r_wingtipvortice", "fx_wingtipvortice_r", true},
}};

// leadingNumber removes these characters from anywhere in the text before parsing, so "1 2" reads
// as 12.
bool isValSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "&H" and "&O" literals give 16-bit numbers while they fit and 32-bit numbers
// after that, both signed, as Basic reads them.
double basedLiteral(const QString& s, qsizetype i, int base)
{
    // Digits are read until the first character that is not a digit of the base. For example
    // "&HFFFF" gives 65535, which fits 16 bits and so becomes -1; "&H10000" gives 65536 as a
    // 32-bit value; "&HFFFFFFFF" gives -1 as a 32-bit value.
    quint64 value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const int d = platform::hexDigit(s[i]);
        if (d < 0 || d >= base)
            break;
        value = value * static_cast<quint64>(base) + static_cast<quint64>(d);
        any = true;
        if (value > 0xFFFFFFFFull)
            return 0; // Basic stops with an overflow here; read it as no number
    }
    if (!any)
        return 0;
    if (value <= 0xFFFF)
        return static_cast<qint16>(static_cast<quint16>(value));
    return static_cast<qint32>(static_cast<quint32>(value));
}

// One exit part: trimmed of blanks and cut before the first blank left inside,
// which drops whatever follows the number. Tabs count as blanks here, so a
// tab-separated remark cannot end up in a box.
QString exitPart(QStringView part)
{
    // For example " 27.0 xyz" gives "27.0", and a part of blanks only gives an empty box.
    auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t';
    };
    qsizetype from = 0;
    while (from < part.size() && isBlank(part[from]))
        ++from;
    qsizetype to = from;
    while (to < part.size() && !isBlank(part[to]))
        ++to;
    return part.mid(from, to - from).toString();
}

} // namespace

// ---- Sections -------------------------------------------------------------

bool isEntrySection(QStringView name)
{
    return prefixIs(name, QLatin1StringView("fltsim."));
}

bool isEffectsSection(QStringView name)
{
    return prefixIs(name, QLatin1StringView("effects"));
}

bool isGeneralSection(QStringView name)
{
    return name.toString().toLower() == u"general";
}

SectionKind sectionKind(QStringView name)
{
    if (isEntrySection(name))
        return SectionKind::Entry;
    if (isEffectsSection(name))
        return SectionKind::Effects;
    if (isGeneralSection(name))
        return SectionKind::General;
    return SectionKind::Other;
}

// ---- Entry keys -----------------------------------------------------------

const std::array<EntryKey, kEntryKeyCount>& entryKeys()
{
    return kEntryKeys;
}

// Returns the key's position in kEntryKeys, or -1. The lengths are worked out at compile time. A
// non-ASCII name is tried against every key, because lower-casing may change its length.
int entryKeyIndex(QStringView keyName)
{
    // A name of plain ASCII letters only matches a table name of its length.
    static constexpr std::array<qsizetype, kEntryKeyCount> kLengths = [] {
        std::array<qsizetype, kEntryKeyCount> lengths{};
        for (size_t i = 0; i < lengths.size(); ++i)
            lengths[i] = static_cast<qsizetype>(std::char_traits<char>::length(kEntryKeys[i].key));
        return lengths;
    }();
    const bool ascii =
        std::all_of(keyName.begin(), keyName.end(), [](QChar c) { return c.unicode() < 0x80; });
    for (int i = 0; i < kEntryKeyCount; ++i) {
        const char* key = kEntryKeys[static_cast<size_t>(i)].key;
        if (ascii && keyName.size() != kLengths[static_cast<size_t>(i)])
            continue;
        if (sameKey(keyName, key))
            return i;
    }
    return -1;
}

QString readEntryValue(int index, const QString& value)
{
    // An index outside the table is read like a Stripped value.
    if (index < 0 || index >= kEntryKeyCount)
        return modGlobal::StripComment(value);
    switch (kEntryKeys[static_cast<size_t>(index)].rule) {
    case ReadRule::Stripped:
        return modGlobal::StripComment(value);
    case ReadRule::StrippedUpper:
        return modGlobal::StripComment(value).toUpper();
    case ReadRule::FileFolder:
        return fileFolderText(value);
    case ReadRule::Raw:
        return value;
    }
    // Reached only for a rule value outside the four cases above.
    return value;
}

QString fileFolderText(const QString& value)
{
    // The comment goes first: turning "//" into "\\" beforehand would keep it.
    QString shown = modGlobal::StripComment(value);
    if (shown.isEmpty())
        return kDefault;
    // For example "texture/a" is shown as "texture\a".
    shown.replace(u'/', u'\\');
    return shown;
}

QString fileFolderWriteText(const QString& shown)
{
    // Any text other than "<default>" is written as shown, backslashes included.
    return shown == kDefault ? QStringLiteral(" ") : shown;
}

// Works like Basic's Val. Blanks are removed, then an "&" literal is read, or else a sign, digits,
// a fraction and an exponent, stopping at the first other character. For example "  -1.5e3xyz"
// gives -1500, "1,5" gives 1 and "abc" gives 0.
double leadingNumber(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (!isValSkipped(c))
            s.append(c);
    }

    if (s.startsWith(u'&')) {
        if (s.size() > 1 && (s[1] == u'h' || s[1] == u'H'))
            return basedLiteral(s, 2, 16);
        if (s.size() > 1 && (s[1] == u'o' || s[1] == u'O'))
            return basedLiteral(s, 2, 8);
        // An "&" without a letter reads octal right after it, so "&17" gives 15.
        return basedLiteral(s, 1, 8);
    }

    // Collect sign, mantissa and exponent into C-locale text for the conversion.
    QByteArray number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number.append(static_cast<char>(s[i++].unicode()));
    bool digits = false;
    while (i < s.size() && isAsciiDigit(s[i])) {
        number.append(static_cast<char>(s[i++].unicode()));
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number.append('.');
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) {
            number.append(static_cast<char>(s[i++].unicode()));
            digits = true;
        }
    }
    // A lone sign or "." holds no digits and reads as 0.
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.append(static_cast<char>(s[j++].unicode()));
        const qsizetype expStart = j;
        while (j < s.size() && isAsciiDigit(s[j]))
            exponent.append(static_cast<char>(s[j++].unicode()));
        // An exponent letter with no digits after it is dropped, so "2e" reads as 2.
        if (j > expStart)
            number.append(exponent);
    }
    bool ok = false;
    const double value = QString::fromLatin1(number).toDouble(&ok);
    // Basic stops with an overflow for numbers beyond a double; read them as none.
    if (!ok || !std::isfinite(value) || value == 0)
        return 0;
    return value;
}

bool atcHeavyTicked(const QString& value)
{
    // Ticked only when the value reads as exactly 1, such as "1", "1.0" or "&H1"; "2" or "yes"
    // leave it unticked.
    return leadingNumber(value) == 1.0;
}

QString atcHeavyWriteText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

// ---- Wing span ------------------------------------------------------------

QString wingSpanWriteText(const QString& typed)
{
    QString text = typed;
    // A decimal comma becomes a point: "112,6" is written as "112.6".
    text.replace(u',', u'.');
    return text;
}

// ---- Exits ----------------------------------------------------------------

int exitIndex(QStringView keyName)
{
    // Matched case-insensitively, so "EXIT.1" gives 1.
    static const char* const keys[kExitCount] = {"exit.0", "exit.1", "exit.2"};
    for (int i = 0; i < kExitCount; ++i) {
        if (sameKey(keyName, keys[i]))
            return i;
    }
    return -1;
}

ExitValue parseExit(const QString& value)
{
    ExitValue exit;
    // A remark begins at the first "//" or ";", whichever comes first.
    const qsizetype slashes = value.indexOf(u"//");
    const qsizetype semicolon = value.indexOf(u';');
    const qsizetype commentAt =
        slashes < 0 ? semicolon : (semicolon < 0 ? slashes : std::min(slashes, semicolon));
    if (commentAt >= 0)
        exit.comment = value.mid(commentAt);
    // Only the text before the comment holds fields, so commas or numbers in a
    // remark never land in a box (and the remark is not written back twice).
    const QStringView fields = commentAt >= 0 ? QStringView(value).left(commentAt) : QStringView(value);
    // For example "0.4, 27.0, -4.0, 4.5, 0 // main" keeps "// main" as the comment and splits the
    // text before it at commas. Parts beyond kExitBoxCount are counted in allParts but get no box.
    const QList<QStringView> parts = fields.split(u',');
    for (int b = 0; b < kExitBoxCount && b < parts.size(); ++b)
        exit.boxes[static_cast<size_t>(b)] = exitPart(parts[b]);
    exit.allParts = parts.size() >= kExitBoxCount;
    exit.parts = static_cast<int>(std::min<qsizetype>(parts.size(), kExitBoxCount));
    return exit;
}

bool exitComplete(const ExitBoxes& boxes)
{
    // The exit is written only when every box holds some text.
    return std::all_of(boxes.begin(), boxes.end(), [](const QString& b) { return !b.isEmpty(); });
}

QString exitWriteText(const ExitBoxes& boxes, const QString& comment)
{
    QStringList texts;
    for (const QString& box : boxes) {
        QString t = box;
        t.replace(u',', u'.');
        texts.append(t);
    }
    // The result is a leading space, then the boxes joined by ", " with their commas made points,
    // then twelve spaces and the comment. The spaces stay even when the comment is empty.
    return u' ' + texts.join(QStringLiteral(", ")) + QString(12, u' ') + comment;
}

// ---- Effects --------------------------------------------------------------

const std::array<EffectSlot, kEffectSlotCount>& effectSlots()
{
    return kEffectSlots;
}

int effectSlotIndex(QStringView keyName)
{
    for (int i = 0; i < kEffectSlotCount; ++i) {
        if (sameKey(keyName, kEffectSlots[static_cast<size_t>(i)].key))
            return i;
    }
    return -1;
}

EffectValue parseEffect(const QString& value)
{
    EffectValue effect;
    const qsizetype comma = value.indexOf(u',');
    // The file name is the text before the first comma, left untrimmed. The flag is set when ",1"
    // appears once spaces are removed, so "fx_tchdwn , 1" counts as once.
    effect.file = comma < 0 ? value : value.left(comma);
    QString compact = value;
    compact.remove(u' ');
    effect.once = compact.contains(u",1");
    return effect;
}

QString effectWriteText(const QString& file, bool once)
{
    return once ? file + QStringLiteral(",1") : file;
}

// ---- Rows and sections ----------------------------------------------------

QList<EntryRef> entryRefs(const QStringList& sectionNames)
{
    QList<EntryRef> out;
    QHash<QString, int> seen;
    out.reserve(sectionNames.size());
    seen.reserve(sectionNames.size());
    for (qsizetype i = 0; i < sectionNames.size(); ++i) {
        const QString& name = sectionNames[i];
        if (isEntrySection(name))
            out.append({name, seen[name.toCaseFolded()]++, static_cast<int>(i)});
    }
    return out;
}

std::optional<EntryRef> entryAt(const QStringList& sectionNames, int row)
{
    // The row's section, then its occurrence among the entries before it: a
    // walk over the names, without a table of them all.
    if (row < 0)
        return std::nullopt;
    qsizetype at = -1;
    for (qsizetype i = 0, entries = 0; i < sectionNames.size(); ++i) {
        // Row n is the n-th entry section counted from zero; a row past the last entry gives
        // nullopt.
        if (isEntrySection(sectionNames[i]) && entries++ == row) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return std::nullopt;
    const QString& name = sectionNames[at];
    const QString folded = name.toCaseFolded();
    int occurrence = 0;
    // Counted the same way as in entryRefs, so both give the same reference for a row.
    for (qsizetype i = 0; i < at; ++i) {
        const QString& other = sectionNames[i];
        if (isEntrySection(other) && other.toCaseFolded() == folded)
            ++occurrence;
    }
    return EntryRef{name, occurrence, static_cast<int>(at)};
}

QString rowText(const QString& sectionName)
{
    return modGlobal::StripComment(sectionName.toUpper());
}

// ---- Backup copy ----------------------------------------------------------

QString backupPathFor(const QString& cfgPath)
{
    // Drops the last four characters, whatever they are, and appends ".zib": "a/aircraft.cfg"
    // becomes "a/aircraft.zib". A path shorter than four characters becomes just ".zib".
    return cfgPath.left(std::max<qsizetype>(0, cfgPath.size() - 4)) + QStringLiteral(".zib");
}

platform::fileio::Result makeBackupOnce(const QString& cfgPath, bool* created)
{
    // Reset first so the flag reads false on every early return.
    if (created)
        *created = false;
    const QString source = platform::paths::resolveFromHere(cfgPath);
    // The name in any letter case: an existing backup is the one backup.
    const QString target = platform::paths::resolveFromHere(backupPathFor(cfgPath));
    const QFileInfo there(target);
    if (there.isSymLink() || (there.exists() && !there.isFile())) {
        // Only a regular file is a backup. A link (dangling or not), a folder
        // or anything else at the name means no copy is kept: stop the command.
        return platform::fileio::Result::failure(
            QStringLiteral("%1: stands where the backup copy belongs but is not a file; nothing was written")
                .arg(target));
    }
    if (there.exists())
        return {}; // never refreshed
    // The copy itself is left to copyIfAbsent, which is handed the created flag.
    return platform::fileio::copyIfAbsent(source, target, created);
}

platform::fileio::Result refuseWriteIntoBackup(const QString& cfgPath)
{
    const QString source = platform::paths::resolveFromHere(cfgPath);
    const QString backup = platform::paths::resolveFromHere(backupPathFor(cfgPath));
    const QString written = QFileInfo(source).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a cfg that does not exist yet is never
    // refused. Writing is refused only when the cfg resolves to the backup itself.
    if (written.isEmpty() || written != QFileInfo(backup).canonicalFilePath())
        return {};
    return platform::fileio::Result::failure(
        QStringLiteral("%1: leads through a link to the backup copy %2; nothing is written there")
            .arg(cfgPath, backup));
}

} // namespace AircraftCfg
