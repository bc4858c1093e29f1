/*
 * Builds the opening text of a report header and turns report lines into Windows-1252 bytes, each
 * line ended by CR LF.
 */
#include "validation/ReportText.h"

#include "platform/Cp1252.h"
#include "shared/AppInfo.h"

namespace ReportText {

QString headerPrefix(const QString& date, const QString& time)
{
    return QStringLiteral("Fernquill V.") + appinfo::versionText() + QStringLiteral(" - ") + date + u' ' + time +
           QStringLiteral(" - ");
}

QByteArray encodeLines(const QStringList& lines)
{
    // Reserves two bytes per line for CR LF on top of the text length. For example, lines "ab" and
    // "c" reserve 7.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QString& line : lines) {
        platform::cp1252::appendEncoded(out, line);
        out += "\r\n";
    }
    return out;
}

} // namespace ReportText
