#include "editing/EffectsUpdate.h"

#include "platform/ProfileEngine.h"


#include <algorithm>

namespace EffectsUpdate {

std::optional<QString> changedDescription(const QString& shown, const QString& loaded)
{
    if (shown == loaded)
        return std::nullopt;
    return shown;
}

namespace {

// The "//" remark that stands after the first comma of an effect line (one
// before it is part of the file name the box shows), with the blanks before
// it; empty when the line has none or the box and once mark differ from it.
QString unchangedRemark(const QString& path, const char* key, const AircraftCfg::EffectValue& shown)
{
    const std::optional<platform::profile::FileLine> line =
        platform::profile::readKeyLine(path, QStringLiteral("effects"), QString::fromLatin1(key), 0);
    if (!line)
        return {};
    const QString& value = line->value;
    const qsizetype comma = value.indexOf(u',');
    const qsizetype remark = comma < 0 ? -1 : value.indexOf(u"//", comma);
    if (remark < 0)
        return {};
    const AircraftCfg::EffectValue read = AircraftCfg::parseEffect(value);
    if (read.file != shown.file || read.once != shown.once)
        return {};
    qsizetype from = remark;
    while (from > comma + 1 && value[from - 1] == u' ')
        --from;
    return value.mid(from);
}

} // namespace

CfgWrites::Outcome write(clsIniFile& ini, const Request& r)
{
    QList<CfgWrites::KeyWrite> writes;
    if (r.description)
        writes.append({r.section, QStringLiteral("description"), *r.description, r.occurrence});
    const auto& effectSlots = AircraftCfg::effectSlots();
    for (size_t i = 0; i < effectSlots.size(); ++i)
        writes.append({QStringLiteral("effects"), QString::fromLatin1(effectSlots[i].key),
                       AircraftCfg::effectWriteText(r.effects[i].file, r.effects[i].once) +
                           unchangedRemark(ini.path(), effectSlots[i].key, r.effects[i])});
    return CfgWrites::writeAll(ini, writes);
}

bool isSlot(int slot)
{
    return slot >= 0 && slot < AircraftCfg::kEffectSlotCount;
}

AircraftCfg::EffectValue defaultEffect(int slot)
{
    if (!isSlot(slot))
        return {};
    const AircraftCfg::EffectSlot& s = AircraftCfg::effectSlots()[static_cast<size_t>(slot)];
    return {QString::fromLatin1(s.defaultFile), s.defaultOnce};
}

QString effectNameFromPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString name = path.mid(cut + 1);
    if (name.right(3).toLower() == u".fx")
        name.chop(3);
    return name;
}

} // namespace EffectsUpdate
