// Parsing a profile file into lines and sections, the look-ups the reads
// make, and writing a document out again.
#include "platform/ProfileModel.h"

#include "platform/Cp1252.h"
#include "platform/FileText.h"

#include <algorithm>
#include <cstring>

namespace platform::profile::detail {

namespace {

constexpr bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v'; }

// The units [a, b) without blanks at either end.
void trim(const Doc& d, qsizetype& a, qsizetype& b)
{
    while (a < b && isBlank(d.unit(a)))
        ++a;
    while (b > a && isBlank(d.unit(b - 1)))
        --b;
}

// Ends [a, b) at its first NUL: names and values are C strings to Windows.
void cutAtNul(const Doc& d, qsizetype a, qsizetype& b)
{
    for (qsizetype i = a; i < b; ++i) {
        if (d.unit(i) == 0) {
            b = i;
            return;
        }
    }
}

void trimAndCut(const Doc& d, qsizetype& a, qsizetype& b)
{
    trim(d, a, b);
    cutAtNul(d, a, b);
}

// The units of a key line's name, as reads take it.
void nameRange(const Doc& d, const Line& l, qsizetype& a, qsizetype& b)
{
    a = l.start;
    b = markOf(d, l);
    trimAndCut(d, a, b);
}

// Long sections get a hash of their key names; short ones are searched.
constexpr qsizetype kIndexedSection = 24;

// Splits the units [0, n) into lines and sections; `at` reads a unit.
template <typename At>
void splitLines(Doc& d, qsizetype n, At at)
{
    bool sawCr = false, sawLf = false;
    QList<Line> lines; // the current block's lines, copied out at its end at their exact size
    const auto endBlock = [&] {
        if (d.sections.isEmpty())
            d.preamble = QList<Line>(lines.cbegin(), lines.cend());
        else
            d.sections.last().lines = QList<Line>(lines.cbegin(), lines.cend());
        lines.clear();
    };
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype e = pos;
        while (e < n) {
            const char16_t c = at(e);
            if (c == u'\r' || c == u'\n')
                break;
            ++e;
        }
        quint8 endLen = 0;
        if (e < n) {
            if (at(e) == u'\r') {
                sawCr = true;
                endLen = (e + 1 < n && at(e + 1) == u'\n') ? 2 : 1;
            } else {
                sawLf = true;
                endLen = 1;
            }
        }
        Line line{static_cast<quint32>(pos), static_cast<quint32>(e - pos), endLen, LineKind::Text};
        QString header;
        classify(d, line, &header);
        if (line.kind == LineKind::Header) {
            endBlock();
            Section s;
            s.name = std::move(header);
            d.sections.append(std::move(s));
        }
        lines.append(line);
        pos = e + endLen;
    }
    endBlock();
    d.sections.squeeze();
    d.lfOnly = sawLf && !sawCr;
}

} // namespace

QString Doc::str(qsizetype from, qsizetype to) const
{
    if (to <= from)
        return QString(qsizetype(0), Qt::Uninitialized); // empty, never null
    if (unitBytes == 1)
        return cp1252::decode(QByteArrayView(data.constData() + from, to - from));
    QString out;
    strInto(from, to, out);
    return out;
}

void Doc::strInto(qsizetype from, qsizetype to, QString& out) const
{
    out.resize(std::max<qsizetype>(0, to - from));
    QChar* dst = out.data();
    for (qsizetype i = from; i < to; ++i)
        *dst++ = unitBytes == 1 ? cp1252::decodeByte(uchar(data[i])) : QChar(unit(i));
}

quint32 Doc::append(QStringView s)
{
    const auto at = static_cast<quint32>(units());
    data.append(encodeFor(this, s, nullptr));
    return at;
}

QString fold(QStringView s) { return s.toString().toCaseFolded(); }

QString fold(const QString& s) { return s.toCaseFolded(); }

// Classifies the line [line.start, line.contentEnd()) of the document; a
// header's name goes to *header.
void classify(const Doc& d, Line& line, QString* header)
{
    const qsizetype e = line.contentEnd();
    qsizetype first = line.start;
    while (first < e && isBlank(d.unit(first)))
        ++first;
    line.kind = LineKind::Text;
    if (first == e)
        return void(line.kind = LineKind::Blank);
    const char16_t c = d.unit(first);
    if (c == u'[') {
        line.kind = LineKind::Header;
        qsizetype close = first + 1;
        while (close < e && d.unit(close) != u']')
            ++close;
        qsizetype a = first + 1, b = close;
        trimAndCut(d, a, b);
        *header = d.str(a, b);
    } else if (c == u';') {
        line.kind = LineKind::Comment;
    } else {
        for (qsizetype i = first; i < e; ++i) {
            if (d.unit(i) == u'=') {
                line.kind = LineKind::Key;
                break;
            }
        }
    }
}

quint32 markOf(const Doc& d, const Line& l)
{
    // As classify found it: the first ']' after the '[' of a header, the
    // first '=' of a key line.
    if (d.unitBytes == 1 && l.kind == LineKind::Key) {
        const char* line = d.data.constData() + l.start;
        return l.start + quint32(static_cast<const char*>(std::memchr(line, '=', l.len)) - line);
    }
    const char16_t wanted = l.kind == LineKind::Header ? u']' : u'=';
    qsizetype i = l.start;
    if (l.kind == LineKind::Header) {
        while (d.unit(i) != u'[')
            ++i;
        ++i;
    }
    while (i < l.contentEnd() && d.unit(i) != wanted)
        ++i;
    return static_cast<quint32>(i);
}

void NameIndex::build(const QList<Section>& sections)
{
    qsizetype capacity = 8;
    while (capacity * 7 < sections.size() * 10)
        capacity *= 2;
    m_slots = QList<Slot>(capacity);
    m_used = 0;
    for (int i = 0; i < sections.size(); ++i)
        place(i, static_cast<uint>(qHash(fold(sections[i].name))));
}

void NameIndex::addLast(const QList<Section>& sections)
{
    if ((m_used + 1) * 10 > m_slots.size() * 7)
        return build(sections);
    const int last = static_cast<int>(sections.size()) - 1;
    place(last, static_cast<uint>(qHash(fold(sections[last].name))));
}

void NameIndex::place(int section, uint hash)
{
    const qsizetype mask = m_slots.size() - 1;
    qsizetype at = hash & mask;
    while (m_slots[at].section >= 0)
        at = (at + 1) & mask;
    m_slots[at] = Slot{section, hash};
    ++m_used;
}

int NameIndex::find(const QList<Section>& sections, const QString& folded, int occurrence) const
{
    if (m_slots.isEmpty() || occurrence < 0)
        return -1;
    const auto hash = static_cast<uint>(qHash(folded));
    const qsizetype mask = m_slots.size() - 1;
    for (qsizetype at = hash & mask; m_slots[at].section >= 0; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.hash == hash && fold(sections[slot.section].name) == folded && occurrence-- == 0)
            return slot.section;
    }
    return -1;
}

void indexNames(Doc& d) { d.byName.build(d.sections); }

bool parsable(const QByteArray& bytes)
{
    return (filetext::hasUtf16Bom(bytes) ? (bytes.size() - 2) / 2 : bytes.size()) <= kMaxUnits;
}

std::shared_ptr<Doc> parse(QByteArray bytes)
{
    if (!parsable(bytes))
        return nullptr;
    auto d = std::make_shared<Doc>();
    if (filetext::hasUtf16Bom(bytes)) {
        d->unitBytes = 2;
        d->bomBytes = 2;
        const qsizetype units = (bytes.size() - 2) / 2;
        if (2 + 2 * units < bytes.size())
            d->oddTail = bytes.mid(2 + 2 * units);
        d->data = bytes.mid(2, 2 * units);
        bytes = QByteArray();
        const auto* b = reinterpret_cast<const uchar*>(d->data.constData());
        splitLines(*d, units, [b](qsizetype i) { return char16_t(b[2 * i] | (b[2 * i + 1] << 8)); });
    } else {
        d->data = std::move(bytes);
        const auto* b = reinterpret_cast<const uchar*>(d->data.constData());
        splitLines(*d, d->data.size(), [b](qsizetype i) { return char16_t(b[i]); });
    }
    indexNames(*d);
    return d;
}

QString keyName(const Doc& d, const Line& l)
{
    qsizetype a = 0, b = 0;
    nameRange(d, l, a, b);
    return d.str(a, b);
}

void keyNameInto(const Doc& d, const Line& l, QString& out)
{
    qsizetype a = 0, b = 0;
    nameRange(d, l, a, b);
    d.strInto(a, b, out);
}

bool keyNameIs(const Doc& d, const Line& l, QStringView key)
{
    qsizetype a = 0, b = 0;
    nameRange(d, l, a, b);
    if (d.unitBytes == 2)
        return d.str(a, b).compare(key, Qt::CaseInsensitive) == 0;
    // One byte is one character, never half of a pair: compared one by one.
    if (b - a != key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = cp1252::decodeByte(static_cast<uchar>(d.data[a + i]));
        if (c != key[i] && c.toCaseFolded() != key[i].toCaseFolded())
            return false;
    }
    return true;
}

namespace {

// The value units of a key line, trimmed; with `quote` whether one pair of
// quotes surrounds them.
void valueRange(const Doc& d, const Line& l, qsizetype& a, qsizetype& b, bool& quoted)
{
    a = markOf(d, l) + 1;
    b = l.contentEnd();
    trim(d, a, b);
    quoted = b - a >= 2 && (d.unit(a) == u'"' || d.unit(a) == u'\'') && d.unit(b - 1) == d.unit(a);
}

} // namespace

QString keyValue(const Doc& d, const Line& l)
{
    qsizetype a = 0, b = 0;
    bool quoted = false;
    valueRange(d, l, a, b, quoted);
    if (quoted) {
        ++a;
        --b;
    }
    cutAtNul(d, a, b);
    return d.str(a, b);
}

QChar keyValueQuote(const Doc& d, const Line& l)
{
    qsizetype a = 0, b = 0;
    bool quoted = false;
    valueRange(d, l, a, b, quoted);
    // A NUL inside cuts the value short: then the quotes are not its own.
    const qsizetype end = b;
    cutAtNul(d, a, b);
    if (!quoted || b != end)
        return {};
    return QChar(d.unit(a));
}

int findSection(const Doc& d, const QString& name, int occurrence)
{
    return d.byName.find(d.sections, fold(name), occurrence);
}

int findKey(const Doc& d, const Section& s, QStringView key)
{
    if (s.lines.size() > kIndexedSection) {
        if (!s.keyIndex) {
            auto index = std::make_shared<QHash<QString, int>>();
            // The first key of a name wins: walk from the end so it is inserted last.
            for (int i = static_cast<int>(s.lines.size()) - 1; i >= 1; --i) {
                if (s.lines[i].kind == LineKind::Key)
                    index->insert(fold(keyName(d, s.lines[i])), i);
            }
            s.keyIndex = std::move(index);
        }
        return s.keyIndex->value(fold(key), -1);
    }
    for (int i = 1; i < s.lines.size(); ++i) {
        const Line& l = s.lines[i];
        if (l.kind == LineKind::Key && keyNameIs(d, l, key))
            return i;
    }
    return -1;
}

QByteArray encodeFor(const Doc* d, QStringView s, bool* lossy)
{
    if (d && d->unitBytes == 2) {
        QByteArray out;
        filetext::appendUtf16(out, s);
        return out;
    }
    return cp1252::encode(s, lossy);
}

QByteArray bom(const Doc& d) { return d.bomBytes == 2 ? QByteArray("\xFF\xFE", 2) : QByteArray(); }

bool encodable(const Doc& d, QStringView s) { return d.unitBytes == 2 || cp1252::canEncode(s); }

QByteArray serialize(const Doc& d)
{
    QByteArray out;
    out.reserve(d.bomBytes + d.data.size() + d.oddTail.size() + 16);
    out.append(bom(d));
    // Every line, read or written, is in the file's encoding already; lines
    // that follow each other in the data go in one piece.
    const int w = d.unitBytes;
    qsizetype runFrom = 0, runTo = 0;
    const auto flush = [&] {
        if (runTo > runFrom)
            out.append(d.data.constData() + runFrom * w, (runTo - runFrom) * w);
        runFrom = runTo = 0;
    };
    forEachLine(d, [&](const Line& l) {
        if (runTo == runFrom || l.start != runTo) {
            flush();
            runFrom = l.start;
        }
        runTo = l.next();
    });
    flush();
    // A UTF-16 file with an odd byte at its end keeps it.
    out.append(d.oddTail);
    return out;
}

} // namespace platform::profile::detail
