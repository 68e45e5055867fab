/*
 * Chooses the picture of a reminder list row, and defines the JSON conversions of both reminder
 * records.
 */
#include "reminder_records.h"

#include "json_record.h"

#include <QHash>

QString ListNotif::icon() const {
    // Tested before the title, so a farm task keeps the task picture even if its title equals a
    // key below.
    if (hid == 0)
        return QStringLiteral("assets/icons/ic_task.png");
    // Built once, on the first call that gets here. The keys are translation keys, so a title in
    // plain words finds no match and takes the fallback picture.
    static const QHash<QString, QString> byTitle = {
        {QStringLiteral("durekle_bildirim_kizgin"), QStringLiteral("assets/icons/drm_kizginlik.png")},
        {QStringLiteral("durekle_bildirim_tohum"), QStringLiteral("assets/icons/drm_tohumlama.png")},
        {QStringLiteral("durekle_bildirim_gebekontrol"), QStringLiteral("assets/icons/drm_gebe_kontrol.png")},
        {QStringLiteral("durekle_bildirim_rotacorona"), QStringLiteral("assets/icons/drm_asi.png")},
        {QStringLiteral("durekle_bildirim_kuru"), QStringLiteral("assets/icons/drm_kuru_inek.png")},
        {QStringLiteral("durekle_bildirim_dogum"), QStringLiteral("assets/icons/drm_dogum.png")},
        {QStringLiteral("durekle_bildirim_kurubitis"), QStringLiteral("assets/icons/drm_kuru_inek.png")},
        {QStringLiteral("calf_weaning_title"), QStringLiteral("assets/icons/drm_sut_kes.png")},
    };
    return byTitle.value(title, QStringLiteral("assets/icons/drm_diger.png"));
}

VELBROOK_JSON_RECORD(CowNotif)
VELBROOK_JSON_RECORD(ListNotif)
