#include "mainwindow/FolderLoad.h"

#include "editing/NumberText.h"
#include "platform/FileIo.h"
#include "platform/PathResolver.h"
#include "platform/ProfileEngine.h"
#include "shared/modGlobal.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace FolderLoad {

namespace {

using namespace AircraftCfg;

// The listing of "<prefix>.*" folders: the bare prefix is "<default>", the
// others show their suffix.
QStringList prefixedFolders(const QString& folder, const QString& prefix)
{
    QStringList out;
    const QStringList names =
        platform::paths::matchEntries(folder, QString(prefix + QStringLiteral(".*")), platform::paths::EntryKind::Dirs);
    for (const QString& n : names)
        out.append(n.size() == prefix.size() ? QStringLiteral("<default>") : n.mid(prefix.size() + 1));
    return out;
}

void readOtherSection(clsIniFile& ini, const QString& section, Result& r)
{
    ini.setSection(section);
    QStringList keys;
    qint32 count = 0;
    ini.EnumerateCurrentSection(keys, count);
    const bool general = isGeneralSection(section);
    for (const QString& key : keys) {
        const QString lower = key.toLower();
        if (lower == u"wing_span") {
            ini.setKey(key);
            r.wingSpanOrg = numbertext::toText(leadingNumber(ini.Value()));
            continue;
        }
        if (const int exit = exitIndex(key); exit >= 0) {
            ini.setKey(key);
            const ExitValue v = parseExit(ini.Value());
            ExitRead read = r.exits[static_cast<size_t>(exit)].value_or(ExitRead{});
            // A part the value has sets its box, even when empty; a missing
            // one leaves the box as it was.
            for (size_t b = 0; b < static_cast<size_t>(v.parts); ++b)
                read.boxes[b] = v.boxes[b];
            read.comment = v.comment;
            read.allParts = v.allParts;
            if (v.allParts)
                r.jetwaysPossible = true;
            r.exits[static_cast<size_t>(exit)] = read;
            continue;
        }
        if (general && lower == u"atc_model") {
            ini.setKey(key);
            r.generalAtcModel = ini.Value();
        } else if (general && lower == u"atc_type") {
            ini.setKey(key);
            r.generalAtcType = ini.Value();
        }
    }
}

void readEffectsSection(clsIniFile& ini, const QString& section, Result& r)
{
    ini.setSection(section);
    QStringList keys;
    qint32 count = 0;
    ini.EnumerateCurrentSection(keys, count);
    for (const QString& key : keys) {
        const int slot = effectSlotIndex(key);
        if (slot < 0)
            continue;
        ini.setKey(key);
        r.effects[static_cast<size_t>(slot)] = parseEffect(ini.Value());
    }
}

// The grid row of an entry section from its keys as a read gives them.
GridRow rowOf(const QString& upperName, const QList<QPair<QString, QString>>& values)
{
    GridRow row;
    row.text = modGlobal::StripComment(upperName);
    for (const auto& [key, value] : values) {
        const int index = entryKeyIndex(key);
        if (index < 0)
            continue;
        const EntryKey& ek = entryKeys()[static_cast<size_t>(index)];
        if (ek.column >= 2)
            row.subItems[static_cast<size_t>(ek.column - 2)] = readEntryValue(index, value);
    }
    return row;
}

} // namespace

class Loader
{
public:
    static Result load(const QString& folder, clsIniFile& ini, bool folderChoices, bool forGrid);
};

Result Loader::load(const QString& folder, clsIniFile& ini, bool folderChoices, bool forGrid)
{
    Result r;
    if (folderChoices) {
        r.textureItems = textureItems(folder);
        r.modelItems = modelItems(folder);
    }
    r.airItems = airItems(folder);

    const QString cfg = platform::paths::resolveUnder(folder, u"aircraft.cfg");
    if (!platform::paths::regularFileExists(cfg))
        return r;
    r.cfgExists = true;
    r.cfgPath = cfg;
    if (const platform::fileio::Result opened = platform::fileio::checkReadable(cfg); !opened) {
        // The reason alone: the message names the file itself.
        const QString prefix = cfg + QStringLiteral(": ");
        r.cfgError = opened.error.startsWith(prefix) ? opened.error.mid(prefix.size()) : opened.error;
    }
    ini.setPath(cfg);
    const platform::profile::Snapshot snapshot(cfg);

    qint32 sectionCount = 0;
    ini.EnumerateAllSections(r.sections, sectionCount);

    // The duplicate tests capitalise a value as IsInArray does (a number
    // stays as it is) and look for it among those seen so far. A title test
    // also matches an empty title, as the per-section slot list it stands for
    // always held an empty slot for the section being read. Entry names are
    // looked up in the list of names itself.
    QSet<QStringView> entryNames;
    QSet<QString> titles;
    // Sections that share a name are told apart by their occurrence.
    const QList<EntryRef> refs = entryRefs(r.sections);
    qsizetype entry = 0;
    static const int kTitle = entryKeyIndex(u"title");
    static const int kSim = entryKeyIndex(u"sim");
    static const int kDescription = entryKeyIndex(u"description");
    GridRows* grid = nullptr;
    if (forGrid) {
        r.grid = std::make_shared<GridRows>();
        grid = r.grid.get();
        grid->m_parsed = platform::profile::ParsedFile::of(ini.path());
        grid->m_places.reserve(refs.size());
        grid->m_names.reserve(refs.size());
    } else {
        r.rows.reserve(refs.size());
    }
    if (!grid)
        r.descriptions.reserve(refs.size());

    for (qsizetype i = 0; i < r.sections.size(); ++i) {
        const QString name = r.sections[i];
        switch (sectionKind(name)) {
        case SectionKind::Effects:
            readEffectsSection(ini, name, r);
            continue;
        case SectionKind::General:
        case SectionKind::Other:
            readOtherSection(ini, name, r);
            continue;
        case SectionKind::Entry:
            break;
        }

        r.sections[i] = modGlobal::UpperUnlessNumeric(name);
        const QString& upper = r.sections[i];
        if (entryNames.contains(upper))
            r.statusNok = true;
        entryNames.insert(upper);

        if (!grid)
            r.descriptions.append(QString());
        const int occurrence = refs[entry++].occurrence;
        const auto take = [&](int index, const QString& value) {
            if (index == kTitle) {
                const QString t = modGlobal::UpperUnlessNumeric(value);
                if (t.isEmpty() || titles.contains(t))
                    r.statusNok = true;
                titles.insert(t);
            } else if (index == kSim) {
                if (r.airFile.isEmpty())
                    r.airFile = value;
            } else if (index == kDescription && !grid) {
                r.descriptions.last() = value;
            }
        };
        if (grid) {
            // The grid reads its texts later: only the values the load itself
            // needs are read now.
            const int place = grid->m_parsed.find(name, occurrence);
            grid->m_parsed.forEachKeyName(place, [&](QStringView key) {
                const int index = entryKeyIndex(key);
                if (index == kTitle || index == kSim)
                    take(index, grid->m_parsed.valueAt(place, key, {clsIniFile::kValueBuffer}));
            });
            grid->m_places.append(place);
            grid->m_names.append(upper);
        } else {
            ini.setSection(name, occurrence);
            // Read through a const list: the reader may keep the same list.
            const QList<QPair<QString, QString>> values = ini.SectionValues();
            for (const auto& [key, value] : values)
                take(entryKeyIndex(key), value);
            r.rows.append(rowOf(upper, values));
        }
    }
    return r;
}

const GridRow& GridRows::cachedRow(int index) const
{
    if (m_cache.empty())
        m_cache.resize(static_cast<size_t>(std::min(kCachedRows, size())));
    Cached& slot = m_cache[static_cast<size_t>(index) % m_cache.size()];
    if (slot.index != index) {
        slot.row = rowOf(m_names.at(index), m_parsed.keysAt(m_places.at(index), {clsIniFile::kValueBuffer}));
        slot.index = index;
    }
    return slot.row;
}

QString GridRows::entryValue(int index, const std::function<bool(int)>& wanted) const
{
    // The last key the rule takes, as a row read whole takes it.
    const int place = m_places.at(index);
    QString out;
    m_parsed.forEachKeyName(place, [&](QStringView key) {
        const int k = entryKeyIndex(key);
        if (k >= 0 && wanted(k))
            out = readEntryValue(k, m_parsed.valueAt(place, key, {clsIniFile::kValueBuffer}));
    });
    return out;
}

GridRow GridRows::row(int index) const
{
    if (index < 0 || index >= size())
        return {};
    return cachedRow(index);
}

QString GridRows::text(int index, int column) const
{
    if (index < 0 || index >= size() || column < 0 || column > kSubItems)
        return QString(qsizetype(0), Qt::Uninitialized);
    if (column == 0) // the name alone: no need to read the entry's keys
        return modGlobal::StripComment(m_names.at(index));
    // A row shown cell by cell is read whole once; a column sized over many
    // rows reads its one key of each.
    const bool cached =
        !m_cache.empty() && m_cache[static_cast<size_t>(index) % m_cache.size()].index == index;
    if (!cached && (index != m_lastCell.index || column == m_lastCell.column)) {
        if (index != m_lastCell.index || column != m_lastCell.column) {
            m_lastCell = {index, column, entryValue(index, [column](int k) {
                              return entryKeys()[static_cast<size_t>(k)].column == column + 1;
                          })};
        }
        return m_lastCell.text;
    }
    return cachedRow(index).subItems[static_cast<size_t>(column - 1)];
}

QString GridRows::description(int index) const
{
    static const int kDescription = entryKeyIndex(u"description");
    if (index < 0 || index >= size())
        return {};
    return entryValue(index, [](int k) { return k == kDescription; });
}

bool Descriptions::operator==(const QStringList& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < other.size(); ++i) {
        if ((*this)[i] != other[i])
            return false;
    }
    return true;
}

Result load(const QString& folder, clsIniFile& ini, bool folderChoices)
{
    return Loader::load(folder, ini, folderChoices, false);
}

Result loadForGrid(const QString& folder, clsIniFile& ini, bool folderChoices)
{
    return Loader::load(folder, ini, folderChoices, true);
}

int removeLeftovers(const QString& folder)
{
    // A rewrite's temporary file is hidden (its name starts with '.'): while
    // lookups are remembered, a folder whose listing shows no hidden entry
    // is not searched again.
    const auto clear = [](const QString& dir) {
        if (platform::paths::lookupsRemembered()) {
            int unread = 0;
            const QList<platform::paths::FolderEntry> entries = platform::paths::folderEntries(dir, &unread);
            if (std::none_of(entries.cbegin(), entries.cend(),
                             [](const platform::paths::FolderEntry& e) { return e.name.startsWith(u'.'); }))
                return 0;
        }
        return platform::fileio::removeStaleTemporaries(dir);
    };
    int removed = clear(folder);
    for (const QStringView pattern : {u"texture.*", u"model.*"}) {
        for (const QString& name : platform::paths::matchEntries(folder, pattern, platform::paths::EntryKind::Dirs)) {
            // A texture or model folder that is a link to somewhere else is
            // no folder of this aircraft: nothing is removed there.
            const QString dir = platform::paths::join(folder, name);
            if (platform::paths::liesInside(folder, dir))
                removed += clear(dir);
        }
    }
    return removed;
}

CurrentFiles currentFiles(clsIniFile& ini, const QString& section, int occurrence)
{
    CurrentFiles f;
    ini.setSection(section, occurrence);
    ini.setKey(QStringLiteral("texture"));
    f.texture = fileFolderText(ini.Value());
    ini.setKey(QStringLiteral("model"));
    f.model = fileFolderText(ini.Value());
    ini.setKey(QStringLiteral("sim"));
    f.airFile = modGlobal::StripComment(ini.Value());
    if (f.airFile.isEmpty())
        f.airFile = QStringLiteral("<none>");
    return f;
}

QStringList textureItems(const QString& folder) { return prefixedFolders(folder, QStringLiteral("texture")); }

QStringList modelItems(const QString& folder) { return prefixedFolders(folder, QStringLiteral("model")); }

QStringList airItems(const QString& folder)
{
    QStringList out;
    for (const QString& n : platform::paths::matchEntries(folder, u"*.air", platform::paths::EntryKind::Files))
        out.append(n.left(n.indexOf(u'.')));
    return out;
}

} // namespace FolderLoad
