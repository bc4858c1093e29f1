#pragma once

// The profile engine's inner parts, shared by its source files only: the
// parsed form of a file (lines grouped by section, sections found by name
// through a hash), the edits a write makes to it, and the cache, snapshot and
// batch that decide which parse a call works on.

#include "platform/ProfileEngine.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace platform::profile::detail {

enum class LineKind : quint8 { Blank, Comment, Header, Key, Text };

// One physical line; positions count units (characters) of Doc::data. Lines
// read from the file lie in its bytes in file order; lines a write made lie
// after them (Doc::data grows), so a file with many edits is written out
// once, line by line, when it is stored. Ten bytes a line: a large file's
// lines cost about half its size. Where its '=' or a header's ']' lies is
// found again when asked (markOf).
#pragma pack(push, 1)
struct Line
{
    quint32 start;
    quint32 len;   // units before the line end (CR LF, LF or CR)
    quint8 endLen; // units of the line end: 0 (a last line without one), 1 or 2
    LineKind kind;

    quint32 contentEnd() const { return start + len; }
    quint32 next() const { return start + len + endLen; }
};
#pragma pack(pop)
static_assert(sizeof(Line) == 10);

struct Section
{
    QString name;      // trimmed, spelled as in the file, cut at a NUL
    QList<Line> lines; // lines[0] is the header; the lines up to the next header follow
    // Case-folded key name -> index in `lines` of the first key of that name;
    // built on demand for long sections, dropped by every edit of the section.
    mutable std::shared_ptr<const QHash<QString, int>> keyIndex;
};

// Sections found by name: an open-addressing table of section numbers,
// each placed by the hash of its case-folded name. Along a probe the sections
// of one name are met in file order (they are added in that order and never
// taken out one by one: a removal builds the table anew).
class NameIndex
{
public:
    void build(const QList<Section>& sections);
    // The last of `sections`, just appended.
    void addLast(const QList<Section>& sections);
    // The `occurrence`-th section (from 0) whose case-folded name is `folded`, or -1.
    int find(const QList<Section>& sections, const QString& folded, int occurrence) const;

private:
    struct Slot
    {
        int section = -1;
        uint hash = 0;
    };
    void place(int section, uint hash);

    QList<Slot> m_slots; // a power of two, at most 70 % full
    qsizetype m_used = 0;
};

struct Doc
{
    // The file's own bytes (after a byte-order mark) are kept as they were
    // read, in its encoding, and lines are decoded only when a read asks for
    // them: a read-only look at a large file costs its size once, and the
    // file's own lines are written back byte for byte. Lines a write adds are
    // encoded the way the file is and appended.
    QByteArray data;
    QByteArray oddTail;          // a UTF-16 file's odd last byte, kept as it was
    int unitBytes = 1;           // 1 for Windows-1252, 2 for UTF-16LE
    int bomBytes = 0;            // 2 when the file starts with a UTF-16LE byte-order mark
    bool lfOnly = false;         // line ends are LF throughout: new lines get LF too
    QList<Line> preamble;        // lines before the first header
    QList<Section> sections;     // in file order
    NameIndex byName;            // sections by case-folded name

    QString newline() const { return lfOnly ? QStringLiteral("\n") : QStringLiteral("\r\n"); }
    qsizetype units() const { return data.size() / unitBytes; }
    char16_t unit(qsizetype i) const
    {
        const auto* b = reinterpret_cast<const uchar*>(data.constData());
        return unitBytes == 1 ? char16_t(b[i]) : char16_t(b[2 * i] | (b[2 * i + 1] << 8));
    }
    // The text of the units [from, to) (empty, never null, when there are none).
    QString str(qsizetype from, qsizetype to) const;
    // The same into `out`, whose storage is reused.
    void strInto(qsizetype from, qsizetype to, QString& out) const;
    // Appends text the file's encoding can hold (callers check first) and
    // returns the unit it starts at.
    quint32 append(QStringView s);
};

// ---- reading (ProfileModel.cpp) ---------------------------------------------

// The most units a document holds: a line's positions are 32-bit.
constexpr qint64 kMaxUnits = 0xFFFFFFFF;
// Whether the file's bytes fit within kMaxUnits.
bool parsable(const QByteArray& bytes);
// Null for bytes that are not parsable.
std::shared_ptr<Doc> parse(QByteArray bytes);
// Sets the kind (and '=' or name end) of the line [start, contentEnd) of
// d.data as a read sees it; a header's name goes to *header.
void classify(const Doc& d, Line& line, QString* header);
// Where a key line's '=' or a header's name end lies (a unit of d.data).
quint32 markOf(const Doc& d, const Line& l);

QString fold(QStringView s);
// The same; a name that folding leaves as it is shares its text.
QString fold(const QString& s);
// Rebuilds d.byName from d.sections.
void indexNames(Doc& d);
QString keyName(const Doc& d, const Line& l);
// The same into `out`, whose storage is reused.
void keyNameInto(const Doc& d, const Line& l, QString& out);
// Whether the key line's name is `key`, letter case aside (as Windows compares).
bool keyNameIs(const Doc& d, const Line& l, QStringView key);
QString keyValue(const Doc& d, const Line& l);
// The quote character keyValue took from around the value (null when none).
QChar keyValueQuote(const Doc& d, const Line& l);
// The `occurrence`-th section (counted from 0) of the name, or -1.
int findSection(const Doc& d, const QString& name, int occurrence);
// Index in the section's lines of its first key of the name, or -1.
int findKey(const Doc& d, const Section& s, QStringView key);
// Calls f(line) for every line in file order.
template <typename F> void forEachLine(const Doc& d, F&& f)
{
    for (const Line& l : d.preamble)
        f(l);
    for (const Section& s : d.sections) {
        for (const Line& l : s.lines)
            f(l);
    }
}

// The file's bytes for the document: lines read from the file come out byte
// for byte as they were read, written lines encoded the way the file is.
QByteArray serialize(const Doc& d);
QByteArray encodeFor(const Doc* d, QStringView s, bool* lossy);
// Whether the file's encoding can hold the text.
bool encodable(const Doc& d, QStringView s);
// The byte-order mark the file started with (empty without one).
QByteArray bom(const Doc& d);

// Forgets the keys sectionKeys kept of the sections it read last (before a
// document is edited).
void forgetKeysRead();

// ---- editing (ProfileEdit.cpp) ---------------------------------------------
// Each edit checks everything first and changes the document only when it can
// be carried out; `error` says why not.

bool setValue(Doc& d, int section, const QString& key, const QString& value, QString* error);
void deleteKey(Doc& d, int section, const QString& key);
void deleteSection(Doc& d, int section);
bool addSection(Doc& d, const QString& name, const QString& key, const QString& value, QString* error);

// ---- cache, snapshot and batch (ProfileStore.cpp) ---------------------------

// The parsed file as the next read sees it, or null when the file is missing
// or cannot be read; `resolved` gets the file the path names.
std::shared_ptr<const Doc> load(const QString& path, QString* resolved = nullptr);
// The same, for a caller that keeps it: never the open batch's pending
// document itself, which later writes of the batch edit in place.
std::shared_ptr<const Doc> loadKept(const QString& path);
// A document the caller may edit for a write to `file`: the open batch's
// pending document itself, or a copy of `loaded`.
std::shared_ptr<Doc> editable(const QString& file, const std::shared_ptr<const Doc>& loaded);
// Stores an edited document: into the open batch of the file, or written out
// at once.
WriteResult storeDoc(const QString& file, std::shared_ptr<Doc> doc);
// Stores a whole new content.
WriteResult storeBytes(const QString& file, const QByteArray& bytes);

inline WriteResult failure(const QString& why) { return WriteResult{false, why}; }
inline const QString kTooLarge = QStringLiteral("the file would be too large");

} // namespace platform::profile::detail
