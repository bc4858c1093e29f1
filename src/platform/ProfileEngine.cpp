// The profile functions themselves: reads and writes by section and key,
// the lines of a file for whole-file rewrites, and a whole-text replacement.
#include "platform/ProfileEngine.h"

#include "platform/Cp1252.h"
#include "platform/ProfileModel.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

namespace platform::profile {

using namespace detail;

namespace {

bool hasLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

QString unreadable(const QString& file) { return QStringLiteral("%1: the file cannot be read").arg(file); }

// A key's value as a read into a buffer of that size returns it.
QString valueIn(const Doc& d, const Line& l, Buffer buffer)
{
    if (buffer.size <= 0)
        return {};
    QString v = keyValue(d, l);
    if (v.size() > buffer.size - 1)
        v.truncate(buffer.size - 1);
    return v;
}

// The keys of the sections read last: a command that reads a folder's
// entries reads them again when it validates the folder.
struct KeysRead
{
    std::weak_ptr<const Doc> doc;
    int section = -1;
    int bufferSize = 0;
    QList<QPair<QString, QString>> keys;
};
constexpr qsizetype kKeysKept = 16;

QList<KeysRead>& keysRead()
{
    static QList<KeysRead> kept;
    return kept;
}

bool sameDoc(const std::weak_ptr<const Doc>& kept, const std::shared_ptr<const Doc>& doc)
{
    return !kept.expired() && !kept.owner_before(doc) && !doc.owner_before(kept);
}

// The section names of a parsed file in file order (none for no file).
QStringList namesOf(const Doc* p)
{
    QStringList names;
    if (p) {
        names.reserve(p->sections.size());
        for (const Section& s : p->sections)
            names.append(s.name);
    }
    return names;
}

} // namespace

QString getString(const QString& section, const QString& key, const QString& defaultValue, Buffer buffer,
                  const QString& path, int occurrence)
{
    const int size = buffer.size;
    if (size <= 0)
        return {};
    const auto p = load(path);
    const auto cutValue = [size](QString v) {
        if (v.size() > size - 1)
            v.truncate(size - 1);
        return v;
    };
    const auto cutList = [size](const QStringList& names) {
        QString list;
        for (const QString& n : names) {
            list += n;
            list += QChar(0);
        }
        // The list and its closing NUL must fit; otherwise Windows cuts it
        // and reports size - 2 characters.
        if (list.size() + 1 > size)
            list.truncate(qMax(0, size - 2));
        return list;
    };

    if (section.isNull())
        return cutList(namesOf(p.get()));
    const int index = p ? findSection(*p, callerName(section), occurrence) : -1;
    const Section* s = index >= 0 ? &p->sections[index] : nullptr;
    if (key.isNull()) {
        QStringList names;
        if (s) {
            for (int i = 1; i < s->lines.size(); ++i) {
                if (s->lines[i].kind == LineKind::Key)
                    names.append(keyName(*p, s->lines[i]));
            }
        }
        return cutList(names);
    }
    if (s) {
        const int k = findKey(*p, *s, callerName(key));
        if (k >= 0)
            return valueIn(*p, s->lines[k], buffer);
    }
    const qsizetype nul = defaultValue.indexOf(QChar(0));
    return cutValue(nul < 0 ? defaultValue : defaultValue.left(nul));
}

WriteResult writeString(const QString& section, const QString& key, const QString& value, const QString& path,
                        int occurrence)
{
    if (section.isNull())
        return failure(QStringLiteral("%1: no section given").arg(path));
    const QString sec = callerName(section);
    const QString k = key.isNull() ? QString() : callerName(key);
    if (hasLineBreak(sec) || hasLineBreak(k) || (!value.isNull() && hasLineBreak(value)))
        return failure(QStringLiteral("%1: a name or value holds a line break").arg(path));

    QString file;
    const auto p = load(path, &file);
    if (!p) {
        if (QFileInfo::exists(file))
            return failure(unreadable(file));
        // Deleting from a missing file changes nothing and succeeds.
        if (k.isNull() || value.isNull())
            return {};
        if (occurrence > 0)
            return failure(QStringLiteral("%1: the file does not exist").arg(file));
        if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
            return failure(QStringLiteral("%1: the folder does not exist").arg(file));
        bool lossy = false;
        const QByteArray bytes = cp1252::encode(QString(u'[' + sec + u"]\r\n" + k + u'=' + value + u"\r\n"), &lossy);
        if (lossy)
            return failure(QStringLiteral("%1: the text holds characters that Windows-1252 cannot store").arg(file));
        return storeBytes(file, bytes);
    }

    const int s = findSection(*p, sec, occurrence);
    if (k.isNull() || value.isNull()) { // deleting what is not there changes nothing
        if (s < 0 || (!k.isNull() && findKey(*p, p->sections[s], k) < 0))
            return {};
    } else if (s < 0 && occurrence > 0) {
        return failure(QStringLiteral("%1: the section [%2] is no longer in the file").arg(file, sec));
    }

    const std::shared_ptr<Doc> d = editable(file, p);
    QString error;
    bool ok = true;
    if (k.isNull())
        deleteSection(*d, s);
    else if (value.isNull())
        deleteKey(*d, s, k);
    else if (s < 0)
        ok = addSection(*d, sec, k, value, &error);
    else
        ok = setValue(*d, s, k, value, &error);
    if (!ok)
        return failure(file + QStringLiteral(": ") + error);
    return storeDoc(file, d);
}

QStringList sectionNames(const QString& path)
{
    return namesOf(load(path).get());
}

namespace {

// The key names of a section, each with the value a read of it returns.
QList<QPair<QString, QString>> keysOf(const Doc& doc, const Section& s, Buffer valueBuffer)
{
    QList<QPair<QString, QString>> out;
    // The first key of a name gives the value of every key of that name: the
    // first line of each name, found in one pass (as findKey finds it). An
    // entry's few dozen names are compared in a row; a long section is hashed.
    constexpr int kHashFrom = 64;
    const bool hashed = s.lines.size() > kHashFrom;
    QHash<QString, int> firstOf;
    // Names compared without regard to case as findKey compares them (the
    // simple case folding keeps a name's length), without folded copies.
    QList<std::pair<QString, int>> seenNames;
    if (hashed)
        firstOf.reserve(s.lines.size());
    else
        seenNames.reserve(s.lines.size());
    out.reserve(s.lines.size());
    for (int i = 1; i < s.lines.size(); ++i) {
        if (s.lines[i].kind != LineKind::Key)
            continue;
        QString name = keyName(doc, s.lines[i]);
        int first = i;
        if (hashed) {
            QString folded = name.toCaseFolded();
            if (const auto seen = firstOf.constFind(folded); seen != firstOf.cend())
                first = *seen;
            else
                firstOf.insert(std::move(folded), i);
        } else {
            const auto seen = std::find_if(seenNames.cbegin(), seenNames.cend(), [&name](const auto& n) {
                return n.first.size() == name.size() && n.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (seen != seenNames.cend())
                first = seen->second;
            else
                seenNames.append({name, i});
        }
        out.append({std::move(name), valueIn(doc, s.lines[first], valueBuffer)});
    }
    return out;
}

// keysOf() of the section at `index`, or the list kept from the last time.
QList<QPair<QString, QString>> keptKeysOf(const std::shared_ptr<const Doc>& p, int index, Buffer valueBuffer)
{
    QList<KeysRead>& kept = keysRead();
    for (const KeysRead& k : std::as_const(kept)) {
        if (k.section == index && k.bufferSize == valueBuffer.size && sameDoc(k.doc, p))
            return k.keys;
    }
    QList<QPair<QString, QString>> out = keysOf(*p, p->sections[index], valueBuffer);
    if (kept.size() >= kKeysKept)
        kept.removeFirst();
    kept.append(KeysRead{p, index, valueBuffer.size, out});
    return out;
}

} // namespace

QList<QPair<QString, QString>> sectionKeys(const QString& section, Buffer valueBuffer, const QString& path,
                                           int occurrence)
{
    const auto p = load(path);
    const int index = p ? findSection(*p, callerName(section), occurrence) : -1;
    if (index < 0)
        return {};
    return keptKeysOf(p, index, valueBuffer);
}

namespace detail {

void forgetKeysRead() { keysRead().clear(); }

} // namespace detail

void ParsedFile::forEachKeyName(int place, const std::function<void(QStringView)>& f) const
{
    if (!m_doc || place < 0 || place >= m_doc->sections.size())
        return;
    const Section& s = m_doc->sections[place];
    QString name;
    for (int i = 1; i < s.lines.size(); ++i) {
        if (s.lines[i].kind == LineKind::Key) {
            keyNameInto(*m_doc, s.lines[i], name);
            f(name);
        }
    }
}

QString ParsedFile::valueAt(int place, QStringView key, Buffer valueBuffer) const
{
    if (!m_doc || place < 0 || place >= m_doc->sections.size())
        return {};
    const Section& s = m_doc->sections[place];
    // The first key of the name gives the value, as in keysOf.
    const int k = findKey(*m_doc, s, key);
    return k < 0 ? QString() : valueIn(*m_doc, s.lines[k], valueBuffer);
}

ParsedFile::ParsedFile() = default;
ParsedFile::~ParsedFile() = default;
ParsedFile::ParsedFile(const ParsedFile&) = default;
ParsedFile& ParsedFile::operator=(const ParsedFile&) = default;

ParsedFile ParsedFile::of(const QString& path)
{
    ParsedFile f;
    f.m_doc = loadKept(path);
    return f;
}

int ParsedFile::find(const QString& section, int occurrence) const
{
    return m_doc ? findSection(*m_doc, callerName(section), occurrence) : -1;
}

QList<QPair<QString, QString>> ParsedFile::keysAt(int place, Buffer valueBuffer) const
{
    if (!m_doc || place < 0 || place >= m_doc->sections.size())
        return {};
    return keptKeysOf(m_doc, place, valueBuffer);
}

QString callerName(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

namespace {

FileLine fileLine(const Doc& d, const Line& l, const QString* header)
{
    FileLine f;
    f.text = d.str(l.start, l.contentEnd());
    f.end = d.str(l.contentEnd(), l.next());
    switch (l.kind) {
    case LineKind::Blank:
        f.kind = FileLine::Kind::Blank;
        break;
    case LineKind::Comment:
        f.kind = FileLine::Kind::Comment;
        break;
    case LineKind::Header:
        f.kind = FileLine::Kind::Header;
        f.name = *header;
        break;
    case LineKind::Key:
        f.kind = FileLine::Kind::Key;
        f.name = keyName(d, l);
        f.value = keyValue(d, l);
        f.quote = keyValueQuote(d, l);
        break;
    case LineKind::Text:
        f.kind = FileLine::Kind::Text;
        break;
    }
    return f;
}

// The parse readLines() works on; `out` says whether there is one, and why not.
std::shared_ptr<const Doc> loadForLines(const QString& path, FileLines& out)
{
    QString file;
    auto p = load(path, &file);
    if (!p) {
        if (QFileInfo::exists(file))
            out.error = unreadable(file);
        return p;
    }
    out.exists = true;
    out.newline = p->newline();
    return p;
}

} // namespace

FileLines readLines(const QString& path)
{
    FileLines out;
    const auto p = loadForLines(path, out);
    if (!p)
        return out;
    out.lines.reserve(p->preamble.size() + p->sections.size() * 8);
    for (const Line& l : p->preamble)
        out.lines.append(fileLine(*p, l, nullptr));
    for (const Section& s : p->sections) {
        for (const Line& l : s.lines)
            out.lines.append(fileLine(*p, l, &s.name));
    }
    return out;
}

FileLines readSectionNames(const QString& path, QStringList* names)
{
    FileLines out;
    const auto p = loadForLines(path, out);
    *names = namesOf(p.get());
    return out;
}

std::optional<FileLine> readKeyLine(const QString& path, const QString& section, const QString& key,
                                    int occurrence)
{
    const auto p = load(path);
    const int s = p ? findSection(*p, callerName(section), occurrence) : -1;
    if (s < 0)
        return std::nullopt;
    const Section& sec = p->sections[s];
    const int k = findKey(*p, sec, callerName(key));
    if (k < 0)
        return std::nullopt;
    return fileLine(*p, sec.lines[k], &sec.name);
}

WriteResult replaceText(const QString& path, const QString& text)
{
    QString file;
    const auto p = load(path, &file);
    if (!p) {
        return failure(QFileInfo::exists(file) ? unreadable(file)
                                               : QStringLiteral("%1: the file does not exist").arg(file));
    }
    bool lossy = false;
    QByteArray out = bom(*p);
    out += encodeFor(p.get(), text, &lossy);
    // A UTF-16 file's odd last byte is no text: it stays after the new text
    // as it stood after the old.
    out += p->oddTail;
    if (lossy)
        return failure(QStringLiteral("%1: the text holds characters that Windows-1252 cannot store").arg(file));
    return storeBytes(file, out);
}

} // namespace platform::profile
