#pragma once

#include "editing/AircraftCfg.h"
#include "platform/ProfileEngine.h"
#include "shared/clsIniFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the folder load reads from an aircraft folder: the grid rows of its
// aircraft.cfg, the aircraft-wide values (effects, wing span, exits, general)
// and the texture, model and .air candidates of the folder. The main window
// turns the result into widget states; everything here works on files only.
namespace FolderLoad {

// Number of sub-items of a grid row (columns 2 to 17).
inline constexpr int kSubItems = 16;

struct GridRow
{
    QString text;                              // section name in capitals, comment stripped
    std::array<QString, kSubItems> subItems{}; // columns 2..17 in grid order
};

// The grid rows of a load, read again from the parse the load kept whenever
// they are shown: a large file's rows are never all held as texts. Each row
// reads as the load would have filled it.
class GridRows
{
public:
    int size() const { return static_cast<int>(m_places.size()); }
    GridRow row(int index) const;
    // Column 0 is the row's own text, 1.. its sub-items; out of range gives "".
    QString text(int index, int column) const;
    // The raw description of the row's entry (null without one).
    QString description(int index) const;

private:
    friend class Loader;
    const GridRow& cachedRow(int index) const;
    // The value of the row's entry key the rule picks (by its index among
    // the entry keys), read as the row reads it.
    QString entryValue(int index, const std::function<bool(int)>& wanted) const;
    platform::profile::ParsedFile m_parsed;
    QList<int> m_places; // each row's section among the parse's sections
    QStringList m_names; // each row's section name in capitals
    // Rows read lately, by their number modulo the size: a row is shown
    // column by column, and a column is sized over a thousand rows or so.
    struct Cached
    {
        int index = -1;
        GridRow row;
    };
    static constexpr int kCachedRows = 1024;
    mutable std::vector<Cached> m_cache;
    struct Cell
    {
        int index = -1;
        int column = -1;
        QString text;
    };
    mutable Cell m_lastCell; // the cell read alone last
};

// The raw descriptions of a load's entries in row order, read from its
// parse when asked.
class Descriptions
{
public:
    Descriptions() = default;
    explicit Descriptions(std::shared_ptr<const GridRows> rows) : m_rows(std::move(rows)) {}

    qsizetype size() const { return m_rows ? m_rows->size() : 0; }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype row) const
    {
        return m_rows ? m_rows->description(static_cast<int>(row)) : QString();
    }
    void clear() { m_rows.reset(); }
    bool operator==(const QStringList& other) const;

private:
    std::shared_ptr<const GridRows> m_rows;
};

struct ExitRead
{
    // Boxes the value gave (a missing part leaves its box as it was).
    std::array<std::optional<QString>, AircraftCfg::kExitBoxCount> boxes{};
    QString comment;       // from "//" or ";" on, empty without one
    bool allParts = false; // the line gave all five parts
};

struct Result
{
    bool cfgExists = false;
    QString cfgPath; // the aircraft.cfg found (its real spelling), empty when absent
    QString cfgError; // why an aircraft.cfg that exists could not be read (empty when it could)

    // Section names in file order as enumerated, entry names upper-cased.
    QStringList sections;
    QList<GridRow> rows;            // filled by the plain load
    std::shared_ptr<GridRows> grid; // filled instead by loadForGrid
    QStringList descriptions;       // raw description of each row, in row order (plain load)
    bool statusNok = false;   // duplicate entry section or duplicate title
    QString airFile;          // first non-empty sim value in file order, as read

    // Aircraft-wide values; unset when the file holds no such key.
    std::optional<QString> wingSpanOrg; // leading number in the user's locale
    std::array<std::optional<ExitRead>, AircraftCfg::kExitCount> exits{};
    bool jetwaysPossible = false;
    std::optional<QString> generalAtcModel;
    std::optional<QString> generalAtcType;
    std::array<std::optional<AircraftCfg::EffectValue>, AircraftCfg::kEffectSlotCount> effects{};

    // Folder listings, in listing order.
    QStringList textureItems; // "<default>" for "texture", else the suffix after "texture."
    QStringList modelItems;   // "<default>" for "model", else the suffix after "model."
    QStringList airItems;     // .air file names up to their first '.'
};

// Reads the folder. When it holds an aircraft.cfg, `ini` is pointed at it
// (and otherwise left alone, still naming the previous file). Without
// `folderChoices` the texture and model folder lists stay empty.
Result load(const QString& folder, clsIniFile& ini, bool folderChoices = true);
// The same, the rows going to `grid` instead of `rows`.
Result loadForGrid(const QString& folder, clsIniFile& ini, bool folderChoices);

// The three "current file" texts of an entry section read from the file:
// texture and model ("<default>" when empty), sim ("<none>" when empty).
// `occurrence` picks a copy of a section name that stands more than once.
struct CurrentFiles
{
    QString texture;
    QString model;
    QString airFile;
};
CurrentFiles currentFiles(clsIniFile& ini, const QString& section, int occurrence = 0);

// Removes the temporary files that rewrites ended half-way (the program was
// killed during a write) left in the folder and in its texture and model
// folders, the folders the program writes into; only files the program
// recognises as its own (platform::fileio::removeStaleTemporaries), and never
// beyond the folder (a linked texture or model folder that leads out of it
// is left alone). Returns how many went.
int removeLeftovers(const QString& folder);

// The listings alone (also used where no aircraft.cfg exists).
QStringList textureItems(const QString& folder);
QStringList modelItems(const QString& folder);
QStringList airItems(const QString& folder);

} // namespace FolderLoad
