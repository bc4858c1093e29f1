/*
 * Plans rewrites of the entry sections of aircraft.cfg, working on the file's lines as the profile
 * engine reads them: deleting entries and renumbering the rest, sorting each entry's keys, and
 * removing keys. Each plan function reads the file, changes a copy of its lines through
 * walkEntrySections or rewriteEntrySections, and returns a Rewrite holding the joined text and
 * whether it differs from the text read. apply() writes a plan only when it is ok and changed.
 * Grid rows are matched to entries through their row text, and a mismatch gives kChangedSinceLoad
 * instead of a write.
 */
#include "editing/SectionOps.h"

#include <QSet>

#include <functional>

namespace SectionOps {

namespace {

using platform::profile::FileLine;
using Kind = platform::profile::FileLine::Kind;

// Key names match without regard to letter case, so "Title" and "title" are the same key.
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines from `from` up to the next header (or the end).
int sectionEnd(const Lines& lines, int from)
{
    int i = from + 1;
    while (i < lines.size() && lines[i].kind != Kind::Header)
        ++i;
    return i;
}

// Hands each entry section (its lines [from, end)) to `entry` and every line
// outside them to `other`, in file order.
void walkEntrySections(const Lines& lines, const std::function<void(int, int)>& entry,
                       const std::function<void(const FileLine&)>& other)
{
    // Lines before the first header, and whole non-entry sections (header included), go to `other`
    // one line at a time; an entry section runs up to the next header of any kind.
    int i = 0;
    while (i < lines.size()) {
        if (!isEntryHeader(lines[i])) {
            other(lines[i++]);
            continue;
        }
        const int end = sectionEnd(lines, i);
        entry(i, end);
        i = end;
    }
}

// Copies the lines, letting `rewrite` put each entry section (its lines
// [from, end)) into the copy in its own way; other lines stay as they are.
Lines rewriteEntrySections(const Lines& lines, const std::function<void(Lines&, int, int)>& rewrite)
{
    Lines out;
    out.reserve(lines.size());
    walkEntrySections(
        lines, [&](int from, int end) { rewrite(out, from, end); },
        [&](const FileLine& l) { out.append(l); });
    return out;
}

// The names of all section headers, in file order.
QStringList headerNames(const Lines& lines)
{
    // Every header counts, not only entry headers, so that sectionIndex from entryRefs matches the
    // header counter in deleteEntries.
    QStringList names;
    for (const FileLine& l : lines) {
        if (l.kind == Kind::Header)
            names.append(l.name);
    }
    return names;
}

// The line is rebuilt with no blanks around '=' and no quote marks of its own; callers pass
// valueText, which already holds any quotes.
FileLine keyLine(const QString& key, const QString& value, const QString& end)
{
    FileLine l;
    l.kind = Kind::Key;
    l.name = key;
    l.value = value;
    l.text = key + u'=' + value;
    l.end = end;
    return l;
}

// One entry section with its keys sorted: the header, the new key lines, then
// the section's other lines in their order (where the keys' deletion and
// re-adding leaves them).
void appendSorted(Lines& out, const Lines& lines, int header, int end, const QString& newline)
{
    // Each table row is [lower-cased key, value]. Take Title=A, model=m, Title=B: the rows are
    // [title,A], [model,m], [title,A], and the section ends with title=A and model=m, one line per
    // key name.
    QList<QStringList> table;
    Lines rest;
    for (int i = header + 1; i < end; ++i) {
        if (lines[i].kind != Kind::Key) {
            rest.append(lines[i]);
            continue;
        }
        // A read of the key finds its first line in the section.
        QString value = valueText(lines[i]);
        for (int j = header + 1; j < i; ++j) {
            if (lines[j].kind == Kind::Key && sameKey(lines[j].name, lines[i].name)) {
                value = valueText(lines[j]);
                break;
            }
        }
        table.append({lines[i].name.toLower(), value});
    }
    // A section without key lines is copied untouched, keeping its line order and line ends.
    if (table.isEmpty()) {
        for (int i = header; i < end; ++i)
            out.append(lines[i]);
        return;
    }

    // Column 0 holds the lower-cased key, so keys are ordered by name; sortedKeyWrites then moves
    // title, model, sim and texture to the front.
    SortArray(table, 0);
    Lines keys;
    for (const KeyWrite& w : sortedKeyWrites(table)) {
        // A second write of a key replaces the value of the line the first made.
        bool replaced = false;
        for (FileLine& k : keys) {
            if (sameKey(k.name, w.key)) {
                k = keyLine(k.name, w.value, newline);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            keys.append(keyLine(w.key, w.value, newline));
    }

    // Key lines take the newline passed in, which the callers read from the file, so new line ends
    // match the file's own.
    FileLine head = lines[header];
    // A header on the file's last line gets a line end before the first key;
    // the last key then ends the file as the header did.
    if (head.end.isEmpty() && !keys.isEmpty()) {
        head.end = newline;
        keys.last().end.clear();
    }
    out.append(head);
    out.append(keys);
    out.append(rest);
}

// When the read gives no error text, the plan still carries a reason.
Rewrite readFailure(const QString& file, const platform::profile::FileLines& read)
{
    Rewrite r;
    r.ok = false;
    r.file = file;
    r.error = read.error.isEmpty() ? QStringLiteral("the file does not exist") : read.error;
    return r;
}

// changed compares the whole joined texts, so an already sorted file or a removal that finds
// nothing leads to no write.
Rewrite planned(const QString& file, const Lines& before, const Lines& after)
{
    Rewrite r;
    r.file = file;
    r.text = joinLines(after);
    r.changed = r.text != joinLines(before);
    return r;
}

} // namespace

bool isEntryHeader(const platform::profile::FileLine& line)
{
    return line.kind == Kind::Header && AircraftCfg::isEntrySection(line.name);
}

QList<AircraftCfg::EntryRef> entries(const Lines& lines)
{
    return AircraftCfg::entryRefs(headerNames(lines));
}

QStringList entryKeyNames(const Lines& lines)
{
    QStringList names;
    walkEntrySections(
        lines,
        [&](int from, int end) {
            for (int i = from + 1; i < end; ++i) {
                if (lines[i].kind == Kind::Key)
                    names.append(lines[i].name);
            }
        },
        [](const FileLine&) {});
    return names;
}

// Positions are grid rows counted from 0. They are mapped to places among all headers; positions
// out of range are ignored and repeats collapse in the set.
Lines deleteEntries(const Lines& lines, const QList<int>& positions)
{
    // The doomed entries as places among all the headers.
    const QList<AircraftCfg::EntryRef> all = entries(lines);
    QSet<int> doomed;
    for (int p : positions) {
        if (p >= 0 && p < all.size())
            doomed.insert(all[p].sectionIndex);
    }
    Lines out;
    out.reserve(lines.size());
    int header = -1;
    bool dropping = false;
    // Only the header and key lines of a doomed section are dropped; its blank and comment lines
    // stay and join the section before it.
    for (const FileLine& l : lines) {
        if (l.kind == Kind::Header)
            dropping = doomed.contains(++header);
        if (dropping && (l.kind == Kind::Header || l.kind == Kind::Key))
            continue;
        out.append(l);
    }
    return out;
}

// Entry headers are renamed fltsim.0, fltsim.1 and so on in file order: after fltsim.1 of 0..2 is
// deleted, fltsim.2 becomes fltsim.1. The header text is rebuilt as "[name]", so anything else on
// that line is not kept.
Lines renumberEntries(const Lines& lines)
{
    Lines out = lines;
    int n = 0;
    for (FileLine& l : out) {
        if (!isEntryHeader(l))
            continue;
        l.name = QStringLiteral("fltsim.%1").arg(n++);
        l.text = u'[' + l.name + u']';
    }
    return out;
}

// Gaps halve from rows/2 down to 1, and each gap is passed over until no swap happens; the final
// gap-1 passes leave the table fully sorted. value() gives an empty string for a row without that
// column.
void SortArray(QList<QStringList>& table, int column)
{
    const qsizetype rows = table.size();
    for (qsizetype gap = rows / 2; gap >= 1; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (qsizetype i = 0; i + gap < rows; ++i) {
                if (table[i].value(column).compare(table[i + gap].value(column)) > 0) {
                    table.swapItemsAt(i, i + gap);
                    swapped = true;
                }
            }
        }
    }
}

// The table is taken by value, so marking rows done does not change the caller's table. Empty
// model, sim and texture values are written as one blank; an empty title stays empty. Rows with an
// empty key are dropped.
QList<KeyWrite> sortedKeyWrites(QList<QStringList> table)
{
    static const QString done = QStringLiteral("$$$");
    QList<KeyWrite> writes;
    const auto pass = [&](const QString& key, bool emptyAsBlank) {
        for (QStringList& row : table) {
            if (row.value(0) != key)
                continue;
            const QString value = row.value(1);
            writes.append({key, emptyAsBlank && value.isEmpty() ? QStringLiteral(" ") : value});
            row[0] = done;
        }
    };
    pass(QStringLiteral("title"), false);
    pass(QStringLiteral("model"), true);
    pass(QStringLiteral("sim"), true);
    pass(QStringLiteral("texture"), true);
    for (const QStringList& row : table) {
        const QString key = row.value(0);
        if (key != done && !key.isEmpty())
            writes.append({key, row.value(1)});
    }
    return writes;
}

Lines sortEntryKeys(const Lines& lines, const QString& newline)
{
    return rewriteEntrySections(lines, [&](Lines& out, int from, int end) {
        appendSorted(out, lines, from, end, newline);
    });
}

// In each entry section, every wanted key removes the first key line of that name not yet removed,
// so a key listed twice removes two lines. count goes up once per wanted key per entry section,
// found or not: 2 keys and 3 entries give 6.
Lines removeKeys(const Lines& lines, const QStringList& keys, int* deletions)
{
    QStringList wanted;
    for (const QString& k : keys)
        wanted.append(platform::profile::callerName(k));
    int count = 0;
    const Lines out = rewriteEntrySections(lines, [&](Lines& kept, int from, int end) {
        // gone is indexed from `from`; the header at `from` is never looked at, so it always
        // stays.
        QList<bool> gone(end - from, false);
        for (const QString& key : wanted) {
            ++count;
            for (int j = from + 1; j < end; ++j) {
                if (!gone[j - from] && lines[j].kind == Kind::Key && sameKey(lines[j].name, key)) {
                    gone[j - from] = true;
                    break;
                }
            }
        }
        for (int j = from; j < end; ++j) {
            if (!gone[j - from])
                kept.append(lines[j]);
        }
    });
    if (deletions)
        *deletions = count;
    return out;
}

// A quoted value gets its quote marks back, so a rewritten line keeps them.
QString valueText(const platform::profile::FileLine& line)
{
    if (line.kind != Kind::Key || line.quote.isNull())
        return line.value;
    return line.quote + line.value + line.quote;
}

// Each line is followed by its own line end; the file's last line may have none.
QString joinLines(const Lines& lines)
{
    QString text;
    for (const FileLine& l : lines) {
        text += l.text;
        text += l.end;
    }
    return text;
}

const QString kChangedSinceLoad = QStringLiteral(
    "The file has been changed since the folder was loaded; please check the entries and try again.");

// Every dropped entry must still show its row text at its position, or the whole plan is refused
// before anything is deleted.
Rewrite planRenumber(const QString& cfgPath, const QList<EntryRef>& drop)
{
    const platform::profile::FileLines read = platform::profile::readLines(cfgPath);
    if (!read.exists)
        return readFailure(cfgPath, read);
    // The grid was filled from the file when the folder was loaded; a file
    // changed since then could put another entry at a row's position.
    const QList<AircraftCfg::EntryRef> present = entries(read.lines);
    QList<int> positions;
    for (const EntryRef& ref : drop) {
        if (ref.position < 0 || ref.position >= present.size() ||
            AircraftCfg::rowText(present[ref.position].section) != ref.rowText) {
            Rewrite r;
            r.ok = false;
            r.file = cfgPath;
            r.error = kChangedSinceLoad;
            return r;
        }
        positions.append(ref.position);
    }
    return planned(cfgPath, read.lines, renumberEntries(deleteEntries(read.lines, positions)));
}

Rewrite planSortKeys(const QString& cfgPath)
{
    const platform::profile::FileLines read = platform::profile::readLines(cfgPath);
    if (!read.exists)
        return readFailure(cfgPath, read);
    return planned(cfgPath, read.lines, sortEntryKeys(read.lines, read.newline));
}

Rewrite planRemoveKeys(const QString& cfgPath, const QStringList& keys)
{
    const platform::profile::FileLines read = platform::profile::readLines(cfgPath);
    if (!read.exists)
        return readFailure(cfgPath, read);
    int deletions = 0;
    const Lines after = removeKeys(read.lines, keys, &deletions);
    Rewrite r = planned(cfgPath, read.lines, after);
    r.deletions = deletions;
    return r;
}

// An unchanged plan returns a default WriteResult and the file is not touched.
platform::profile::WriteResult apply(const Rewrite& plan)
{
    if (!plan.ok)
        return {false, plan.error};
    if (!plan.changed)
        return {};
    return platform::profile::replaceText(plan.file, plan.text);
}

// Returns an empty string only when the file's entry sections match rowTexts one for one, in order
// and in number; an entry too many or too few gives kChangedSinceLoad.
QString gridMismatch(const QString& cfgPath, const QStringList& rowTexts)
{
    QStringList names;
    const platform::profile::FileLines read = platform::profile::readSectionNames(cfgPath, &names);
    if (!read.exists)
        return read.error.isEmpty() ? QStringLiteral("The file does not exist any more.") : read.error;
    // The entries in file order against the grid's rows.
    qsizetype row = 0;
    for (const QString& name : names) {
        if (!AircraftCfg::isEntrySection(name))
            continue;
        if (row >= rowTexts.size() || AircraftCfg::rowText(name) != rowTexts[row])
            return kChangedSinceLoad;
        ++row;
    }
    return row == rowTexts.size() ? QString() : kChangedSinceLoad;
}

} // namespace SectionOps
