/*
 * Turns a text file's bytes into a QString and back: a leading FF FE selects UTF-16LE for the byte
 * pairs after it, any other start is read as Windows-1252.
 */
#include "platform/FileText.h"

#include "platform/Cp1252.h"

namespace platform::filetext {

bool hasUtf16Bom(QByteArrayView bytes)
{
    return bytes.size() >= 2 && static_cast<uchar>(bytes[0]) == 0xFF && static_cast<uchar>(bytes[1]) == 0xFE;
}

QString decode(QByteArrayView bytes)
{
    if (!hasUtf16Bom(bytes))
        return cp1252::decode(bytes);
    // Integer halving drops an odd last byte: 7 bytes give 2 characters, from bytes 2–3 and 4–5.
    QString text((bytes.size() - 2) / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(bytes[2 + 2 * i]) | (uchar(bytes[3 + 2 * i]) << 8)));
    return text;
}

void appendUtf16(QByteArray& out, QStringView text)
{
    out.reserve(out.size() + 2 * text.size());
    for (const QChar c : text) {
        // Low byte first, so U+00E9 is appended as E9 00.
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
}

} // namespace platform::filetext
