/*
 * Turns the edit fields of one aircraft.cfg entry into key writes and applies them, and plans and
 * applies a change to the radius byte of the entry's model file. entryKeyList fills
 * Request::entryKeys. write adds the wing span, the complete exits and the two [general] keys,
 * then passes everything through keepUnchangedQuoted before CfgWrites::writeAll. The radius is
 * handled apart: planRadius decides from the field texts, and applyRadius checks the file, then
 * calls writeRadius.
 */
#include "editing/WriteBack.h"

#include "editing/NumberText.h"
#include "editing/SectionOps.h"
#include "platform/FileIo.h"
#include "platform/PathResolver.h"
#include "platform/ProfileEngine.h"
#include "shared/clsIniFile.h"
#include "shared/modGlobal.h"

#include <QFileInfo>

#include <optional>

namespace WriteBack {

QList<QPair<QString, QString>> entryKeyList(const QStringList& texts, bool heavyTicked)
{
    // The order here is the order of the edit field texts: kKeys[i] is paired with texts[i].
    static const char* const kKeys[] = {"title",        "atc_parking_types", "atc_parking_codes", "ui_createdby",
                                        "ui_typerole",  "ui_manufacturer",   "ui_type",           "ui_variation",
                                        "atc_id",       "atc_flight_number", "atc_airline",       "atc_model"};
    QList<QPair<QString, QString>> out;
    // The count of 12 is fixed: missing texts give an empty value, and texts past the twelfth are
    // ignored.
    for (int i = 0; i < 12; ++i)
        out.append({QString::fromLatin1(kKeys[i]), i < texts.size() ? texts[i] : QString()});
    // atc_heavy always comes last, so the list always holds thirteen pairs.
    out.append({QStringLiteral("atc_heavy"), AircraftCfg::atcHeavyWriteText(heavyTicked)});
    return out;
}

using platform::profile::FileLine;

namespace {

// A value longer than a read returns shows cut short; a field that still holds
// that cut text (as read, comment-stripped or upper-cased) would drop the rest
// of the line if it were written back.
bool holdsCutValue(const FileLine& line, const QString& text)
{
    // One less than the read buffer: a value of L = kReadLimit characters or fewer comes back
    // whole.
    constexpr qsizetype kReadLimit = clsIniFile::kValueBuffer - 1;
    if (line.value.size() <= kReadLimit)
        return false;
    // For a value of L+5 characters, `cut` is its first L characters, which is what a read showed.
    const QString cut = line.value.left(kReadLimit);
    if (text == cut)
        return true;
    const QString shown = modGlobal::StripComment(cut);
    // A comment that starts within the cut goes as on any other rewrite.
    if (shown == modGlobal::StripComment(line.value))
        return false;
    // Otherwise the field may hold the comment-stripped cut as it was read, or upper-cased.
    return text == shown || text == shown.toUpper();
}

} // namespace

QList<CfgWrites::KeyWrite> keepUnchangedQuoted(const QString& cfgPath, const QList<CfgWrites::KeyWrite>& writes)
{
    QList<CfgWrites::KeyWrite> out;
    for (const CfgWrites::KeyWrite& w : writes) {
        // A line that reads as the value only because the read took a pair of
        // quotes away would lose them if the same value were written back.
        const std::optional<FileLine> line =
            platform::profile::readKeyLine(cfgPath, w.section, w.key, w.occurrence);
        // Skipped so that the characters past the cut stay in the file.
        if (line && holdsCutValue(*line, w.value))
            continue;
        // A write is dropped only when the line exists, its value equals the text to write, and
        // valueText differs from that value. A key with no line is always written.
        if (!line || line->value != w.value || SectionOps::valueText(*line) == line->value)
            out.append(w);
    }
    return out;
}

Outcome write(clsIniFile& ini, const Request& r)
{
    QList<CfgWrites::KeyWrite> writes;
    // Every entry key goes to the request's section and occurrence.
    for (const auto& [key, value] : r.entryKeys)
        writes.append({r.section, key, value, r.occurrence});
    // Without a typed wing span the wing_span line is left as it is.
    if (!r.wingSpanNew.isEmpty())
        writes.append({QStringLiteral("airplane_geometry"), QStringLiteral("wing_span"),
                       AircraftCfg::wingSpanWriteText(r.wingSpanNew)});
    for (int e = 0; e < AircraftCfg::kExitCount; ++e) {
        const auto& boxes = r.exits[static_cast<size_t>(e)];
        // An exit that is not complete gets no write, so its line stays as it stands.
        if (AircraftCfg::exitComplete(boxes))
            writes.append({QStringLiteral("exits"), QStringLiteral("exit.%1").arg(e),
                           AircraftCfg::exitWriteText(boxes, r.exitComments[static_cast<size_t>(e)])});
    }
    // The two [general] keys are always written, even with empty texts.
    writes.append({QStringLiteral("general"), QStringLiteral("atc_model"), r.generalAtcModel});
    writes.append({QStringLiteral("general"), QStringLiteral("atc_type"), r.generalAtcType});
    // The filter reads the same file that `ini` writes, then every remaining write goes in one go.
    return CfgWrites::writeAll(ini, keepUnchangedQuoted(ini.path(), writes));
}

RadiusPlan planRadius(const QString& radiusText, const QString& radiusShown)
{
    RadiusPlan plan;
    // "n/a" or the text shown at display time means the user changed nothing.
    if (radiusText == u"n/a" || radiusText == radiusShown)
        return plan;
    // Any text that toByte rejects, for example one outside 0 to 255, becomes Invalid and never
    // reaches the file.
    const std::optional<quint8> value = numbertext::toByte(radiusText);
    if (!value) {
        plan.action = RadiusPlan::Action::Invalid;
        return plan;
    }
    plan.action = RadiusPlan::Action::Write;
    plan.value = *value;
    return plan;
}

bool modelFileInside(const QString& mdlFile, const QString& aircraftFolder)
{
    // Argument order: the folder comes first, then the file tested.
    return platform::paths::liesInside(aircraftFolder, mdlFile);
}

QString radiusOutsideMessage(const QString& mdlFile)
{
    return mdlFile + QStringLiteral("\r\n\r\n") +
           QStringLiteral("lies outside the aircraft folder. The radius is only changed in model files of the "
                          "aircraft folder shown; nothing was written.");
}

airmdl::WriteResult writeRadius(const QString& mdlFile, const QString& aircraftFolder, quint8 value)
{
    // Checked here as well, so a direct call cannot write outside the folder.
    if (!modelFileInside(mdlFile, aircraftFolder))
        return {airmdl::WriteStatus::NotApplicable, QStringLiteral("%1: not a model file of this aircraft").arg(mdlFile)};
    // Passes the link-resolved path, so the write goes to the file that was tested.
    return airmdl::writeMdlRadius(QFileInfo(mdlFile).canonicalFilePath(), value);
}

RadiusNotice applyRadius(const RadiusPlan& plan, const QString& mdlFile, const QString& aircraftFolder)
{
    switch (plan.action) {
    case RadiusPlan::Action::None:
        return {};
    case RadiusPlan::Action::Invalid:
        // The file is not to blame for a value it cannot hold.
        return {QStringLiteral("The changed radius value is not a number from 0 to 255 and was not written to the "
                               "model file.")};
    case RadiusPlan::Action::Write:
        break;
    }
    // Tested first, so a missing file gets its own message before the folder test.
    if (!platform::fileio::regularFileIdentity(mdlFile))
        return {QStringLiteral("The model file:") + mdlFile + QStringLiteral("\r\n\r\n") +
                QStringLiteral(" could not be found. The changed radius value was not written.")};
    if (!modelFileInside(mdlFile, aircraftFolder))
        return {radiusOutsideMessage(mdlFile), true};
    if (!writeRadius(mdlFile, aircraftFolder, plan.value).ok())
        return {QStringLiteral("The changed radius value could not be written to the model file. Please make sure "
                               "that the file is not opened by the sim or another program")};
    // An empty notice: the byte was written.
    return {};
}

} // namespace WriteBack
