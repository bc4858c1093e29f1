// Folder walks and small file helpers of validation.
#include "platform/FileIo.h"
#include "platform/PathResolver.h"
#include "platform/ProfileEngine.h"
#include "shared/RuntimeError.h"
#include "validation/FolderListing.h"
#include "validation/FolderValidation.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <utility>

namespace FolderValidation {

namespace detail {

namespace {

// Reads the folder straight from disk. A zero error code means success. On failure the entries are
// cleared, and the error is filled as "dir: system message" only when the caller passed a place
// for it.
bool readFolder(const QString& dir, QList<DirEntry>& out, QString* error)
{
    int err = 0;
    out = platform::paths::readFolderEntries(dir, &err);
    if (err == 0)
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(dir, QString::fromLocal8Bit(std::strerror(err)));
    out.clear();
    return false;
}

} // namespace

// An empty path, or no remembered-lookup scope, goes straight to disk. Inside a scope the
// remembered entries are used only when they came without an error. Otherwise the folder is read
// again, so a failure message always comes from readFolder.
bool listFolder(const QString& dir, QList<DirEntry>& out, QString* error)
{
    // While a lookup scope lives, a folder that could be read is read once,
    // for the run and for the path lookups of the folder load alike.
    if (platform::paths::lookupsRemembered() && !dir.isEmpty()) {
        int err = 0;
        QList<DirEntry> entries = platform::paths::folderEntries(dir, &err);
        if (err == 0) {
            out = std::move(entries);
            return true;
        }
    }
    return readFolder(dir, out, error);
}

// Only file entries count, so a folder named like the pattern never matches. The first name that
// matches any pattern ends the search. An empty entry list or an empty pattern list gives false.
bool holdsFileMatching(const QList<DirEntry>& entries, std::initializer_list<QStringView> patterns)
{
    for (const DirEntry& e : entries) {
        if (!e.isFile)
            continue;
        for (QStringView p : patterns) {
            if (platform::paths::wildcardMatch(p, e.name))
                return true;
        }
    }
    return false;
}

QString joinPath(const QString& dir, const QString& name)
{
    return platform::paths::join(dir, name);
}

// A link may point anywhere, so its real path is resolved on disk. A plain folder lies where its
// parent does, so its name is appended without touching the disk. For example, parent "/sim/A" and
// a plain entry "tex" give "/sim/A/tex".
QString childCanonical(const QString& parentCanonical, const QString& childPath, const DirEntry& entry)
{
    if (entry.isLink)
        return platform::paths::canonicalPath(childPath);
    return joinPath(parentCanonical, entry.name);
}

// Walks the subfolders depth first, recording one pair for each folder the scope admits. A failure
// to list any folder ends the whole walk with that error. Pairs recorded before the failure stay
// in sScanAccum.
platform::fileio::Result analyzeBelow(WalkScope& scope, const QString& path, const QString& canonical,
                                      const QList<DirEntry>& entries, const QString& pattern,
                                      ScanAccum& sScanAccum, const Lister& list)
{
    for (const DirEntry& e : entries) {
        if (!e.isDir)
            continue;
        const QString child = joinPath(path, e.name);
        const QString childCanon = childCanonical(canonical, child, e);
        // Refused folders are skipped with everything below them: an unresolved path, or a link
        // that leads outside the root or to a folder already entered.
        if (!scope.enter(childCanon, e.isLink))
            continue;
        QList<DirEntry> below;
        QString error;
        if (!list(child, below, &error))
            return platform::fileio::Result::failure(error);
        // The pair is added before descending, so a folder always comes before its own subfolders.
        // The flag is "-1" when the folder directly holds a matching file and "0" otherwise.
        sScanAccum.append(
            {child, holdsFileMatching(below, {pattern}) ? QStringLiteral("-1") : QStringLiteral("0")});
        if (auto r = analyzeBelow(scope, child, childCanon, below, pattern, sScanAccum, list); !r)
            return r;
    }
    return {};
}

} // namespace detail

using namespace detail;

// ---- Effects ------------------------------------------------------------------

namespace {

// One row of the key-to-file table. Both strings are UTF-16 literals, compared and copied as they
// are.
struct EffectDefault
{
    const char16_t* key;
    const char16_t* file;
};

// The simulators' own effect for a key that is merely switched on.
constexpr EffectDefault EffectFileDefaults[] = {
    {u"wake", u"fx_wake"},
    {u"water", u"fx_spray"},
    {u"waterspeed", u"fx_spray"},
    {u"dirt", u"fx_tchdrt"},
    {u"concrete", u"fx_sparks"},
    {u"touchdown", u"fx_tchdwn"},
    {u"contrail", u"fx_contrail_l"},
    {u"startup", u"fx_engstrt"},
    {u"landrotorwash", u"fx_rtr_lnd"},
    {u"waterrotorwash", u"fx_rtr_wtr"},
    {u"vaportrail_l", u"fx_vaportrail_l"},
    {u"vaportrail_r", u"fx_vaportrail_r"},
    {u"enginefire", u"fx_engfire"},
    {u"enginedamage", u"fx_engsmoke"},
    {u"engineoilleak", u"fx_oilLeak"},
    {u"skidpavement", u"fx_skidmark"},
    {u"wheelsnowspray", u"fx_wheelsnowspray"},
    {u"wheelwetspray", u"fx_wheelwetspray"},
    {u"wetenginewash", u"fx_wetenginewash"},
    {u"snowenginewash", u"fx_snowenginewash"},
    {u"waterballastdrain", u"fx_waterballastdrain"},
    {u"pistonfailure", u"fx_pistonfailure"},
    {u"l_wingtipvortice", u"fx_wingtipvortice_l"},
    {u"r_wingtipvortice", u"fx_wingtipvortice_r"},
};

} // namespace

// Keys in the table are all lower case, so the lowered key finds its row whatever its case. For
// example, "WaterSpeed" becomes "waterspeed", which gives "fx_spray". A key not in the table gives
// an empty string.
QString EffectFileDefault(QStringView key)
{
    const QString lower = key.toString().toLower();
    for (const EffectDefault& d : EffectFileDefaults) {
        if (lower == QStringView(d.key))
            return QString::fromUtf16(d.file);
    }
    return {};
}

// ---- Walks ------------------------------------------------------------------------

WalkScope::WalkScope(const QString& aircraftFolder)
{
    // When the folder cannot be resolved, the cleaned absolute path stands in as the root. The
    // root is marked as entered at once, so a link back to it is refused.
    m_root = platform::paths::canonicalPath(aircraftFolder);
    if (m_root.isEmpty())
        m_root = QDir::cleanPath(QFileInfo(aircraftFolder).absoluteFilePath());
    m_entered.insert(m_root);
}

// Plain folders are always admitted and recorded, since only a link can lead back into the tree. A
// link is admitted only once and only inside the root. The added "/" keeps a sibling out: with
// root "/sim/A", the path "/sim/AB" is refused. With root "/", any absolute path counts as inside.
bool WalkScope::enter(const QString& canonicalPath, bool viaLink)
{
    if (canonicalPath.isEmpty())
        return false;
    if (viaLink) {
        const bool inside = m_root == u"/"
                                ? canonicalPath.startsWith(u'/')
                                : canonicalPath == m_root || canonicalPath.startsWith(m_root + u'/');
        if (!inside || m_entered.contains(canonicalPath))
            return false;
    }
    m_entered.insert(canonicalPath);
    return true;
}

// Flattens the pairs in order as path, flag, path, flag, joined by the broken bar U+00A6. For
// example, ("/a","-1") and ("/a/b","0") give "/a¦-1¦/a/b¦0". No pairs give an empty string.
QString ScanAccumText(const ScanAccum& sScanAccum)
{
    QStringList parts;
    parts.reserve(sScanAccum.size() * 2);
    for (const ScanPair& p : sScanAccum) {
        parts.append(p.path);
        parts.append(p.flag);
    }
    return parts.join(u'\u00A6');
}

// The starting folder is listed but gets no pair of its own; only folders below it are recorded.
// If it cannot be listed, the failure is returned before any walk.
platform::fileio::Result AnalyzeTextureFolder(WalkScope& scope, const QString& path, const QString& pattern,
                                              ScanAccum& sScanAccum)
{
    QList<DirEntry> entries;
    QString error;
    if (!listFolder(path, entries, &error))
        return platform::fileio::Result::failure(error);
    return analyzeBelow(scope, path, platform::paths::canonicalPath(path), entries, pattern, sScanAccum,
                        listFolder);
}

// The same walk as for textures, with "*.mdl" as the pattern.
platform::fileio::Result AnalyzeModelFolder(WalkScope& scope, const QString& path, ScanAccum& sScanAccum)
{
    return AnalyzeTextureFolder(scope, path, QStringLiteral("*.mdl"), sScanAccum);
}

namespace {

// Calls yield once for each folder visited, before it is listed. Subfolders are searched before
// their parent is judged. A folder is reported only when its listing holds no entry at all, so a
// folder that holds only empty subfolders is not itself reported.
void findEmpty(WalkScope& scope, const QString& path, const QString& canonical, const QString& base,
               QStringList& out, const std::function<void()>& yield)
{
    if (yield)
        yield();
    QList<DirEntry> entries;
    // A folder that is gone or cannot be read is passed over: what cannot be
    // seen is not reported as empty.
    if (!listFolder(path, entries, nullptr))
        return;
    for (const DirEntry& e : entries) {
        if (!e.isDir)
            continue;
        const QString child = joinPath(path, e.name);
        const QString childCanon = childCanonical(canonical, child, e);
        if (scope.enter(childCanon, e.isLink))
            findEmpty(scope, child, childCanon, base, out, yield);
    }
    if (entries.isEmpty()) {
        // The report is relative to base, with backslashes, and path must begin with base. For
        // example, base "/sim/A/" and path "/sim/A/texture/old" give "..\texture\old".
        QString below = path.mid(base.size());
        below.replace(u'/', u'\\');
        out.append(QStringLiteral("..\\") + below);
    }
}

} // namespace

// The starting folder is judged too: it is reported when it is empty itself.
void FindEmptyFolders(WalkScope& scope, const QString& path, const QString& base, QStringList& gsEmptyFolders,
                      const std::function<void()>& yield)
{
    findEmpty(scope, path, platform::paths::canonicalPath(path), base, gsEmptyFolders, yield);
}

// ---- Small file helpers --------------------------------------------------------------

QString ReadIniKey(const QString& section, const QString& key, const QString& file)
{
    // Passes an empty string as the default value.
    return platform::profile::getString(section, key, QStringLiteral(""), {250}, file);
}

// If the file cannot be read, only r.read reports it, and bytes are left empty.
BomResult ReadByteArray(const QString& path, QByteArray& bytes, const QString& within)
{
    BomResult r;
    r.read = platform::fileio::readAll(path, &bytes);
    if (!r.read) {
        bytes.clear();
        return r;
    }
    // The profile functions take a UTF-8 mark for part of the first line,
    // which hides the first section header: take it away.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The three mark bytes are dropped from the caller's bytes whether or not the rewrite
        // succeeds. rewritten and rewriteError record the outcome of the atomic write-back.
        r.bomFound = true;
        bytes.remove(0, 3);
        const platform::fileio::Result w = platform::fileio::writeAtomically(path, bytes, within);
        r.rewritten = w.ok;
        r.rewriteError = w.error;
    }
    return r;
}

// A null list raises a type mismatch. An unset list, or an index outside 0 to size-1, raises
// subscript out of range. For example, with three items, index 3 throws. Removing an item shifts
// the later items down by one.
void ArrayRemoveItem(modGlobal::StringArray* list, qint32 index)
{
    if (!list)
        throw runtimeerror::RuntimeError(runtimeerror::kTypeMismatch, QStringLiteral("Type Mismatch"));
    if (!list->has_value() || index < 0 || index >= (*list)->size())
        throw runtimeerror::RuntimeError(runtimeerror::kSubscriptOutOfRange,
                                         QStringLiteral("Subscript out of Range"));
    (*list)->removeAt(index);
}

} // namespace FolderValidation
