/*
 * Maps the enums of the cattle list to wire keys, translation keys and translated titles, and
 * reads its rows from JSON. ListCow::fromJson makes sure that a row it returns has a status; the
 * status text is not stored but built from key and values at each call, through the shared
 * Localization. Several texts come straight from enumerator names, so renaming an enumerator also
 * changes what is sent or looked up.
 */
#include "cow_list_records.h"

#include "enum_text.h"
#include "json_record.h"
#include "localization.h"

namespace Gender {

int code(Value value) {
    return value == male ? 1 : 0;
}

// Only 1 is told apart: a 2 reads as female and would be written back as 0.
Value fromRawValue(qint64 code) {
    return code == 1 ? male : female;
}

QString genderTxt(Value value) {
    return Localization::instance().translate(value == male ? QStringLiteral("shared_male")
                                                            : QStringLiteral("shared_female"));
}

} // namespace Gender

namespace ListSelect {

QString name(Value value) {
    return enumKey(value);
}

QString titleKey(Value value) {
    // Two titles are not named after their value.
    switch (value) {
    case fresh:
        return QStringLiteral("ListTitle_taze");
    case open:
        return QStringLiteral("ListTitle_bos");
    // A value added to the enum lands here and needs a translation under its own name, as gebe has
    // "ListTitle_gebe".
    default:
        return QStringLiteral("ListTitle_") + enumKey(value);
    }
}

QString listTitle(Value value) {
    return Localization::instance().translate(titleKey(value));
}

bool isYoungStock(Value value) {
    return value == tosun || value == dana || value == buzagi;
}

} // namespace ListSelect

namespace CowOrder {

QString orderKey(Value value) {
    switch (value) {
    case kupe:
        return QStringLiteral("kupe_asc");
    case kupeDown:
        return QStringLiteral("kupe_desc");
    case isim:
        return QStringLiteral("isim_asc");
    case isimDown:
        return QStringLiteral("isim_desc");
    case dogum:
        return QStringLiteral("dogum_asc");
    case dogumDown:
        return QStringLiteral("dogum_desc");
    case kayit:
        return QStringLiteral("kayit_asc");
    case kayitDown:
        return QStringLiteral("kayit_desc");
    case calving:
        return QStringLiteral("calving_asc");
    case uyari:
        return QStringLiteral("uyari_asc");
    }
    // Reached only by a number outside the enum; it gets the key of kayit, the same fallback as in
    // fromString.
    return QStringLiteral("kayit_asc");
}

QString titleKey(Value value) {
    switch (value) {
    case kupe:
    case kupeDown:
        return QStringLiteral("CowOrder_kupe");
    case isim:
    case isimDown:
        return QStringLiteral("CowOrder_isim");
    case dogum:
    case dogumDown:
        return QStringLiteral("CowOrder_dogum");
    case kayit:
    case kayitDown:
        return QStringLiteral("CowOrder_kayit");
    case calving:
        return QStringLiteral("CowOrder_calving");
    case uyari:
        return QStringLiteral("CowOrder_uyari");
    }
    return {};
}

// Reads the direction from the service key, so no ascending key may contain "desc": kupeDown gives
// "kupe_desc" and true, calving gives "calving_asc" and false.
bool isDescending(Value value) {
    return orderKey(value).contains(u"desc");
}

Value fromString(QStringView text) {
    return enumFromKey<Value>(text).value_or(kayit);
}

} // namespace CowOrder

std::optional<QString> CowDurum::text() const {
    // A missing list and an empty one count the same: the key is then translated with nothing to
    // fill in.
    QList<QString> values = vals.value_or(QList<QString>());
    if (values.isEmpty())
        return key ? std::optional<QString>(Localization::instance().translate(*key)) : std::nullopt;
    // Weights come without their unit.
    if (key == u"genfunc_entered_fattening") {
        // The unit goes in as a further value after the weight, so ["350"] becomes ["350", "Kg"].
        values.append(QStringLiteral("Kg"));
    } else if (key == u"genfunc_kilo_caa_sonuc" && values.size() == 2) {
        // Each number gets its own unit: ["420", "35"] becomes ["420", "Kg", "35", "Kg"]. With any
        // other count the values stay as they came.
        values = {values[0], QStringLiteral("Kg"), values[1], QStringLiteral("Kg")};
    }
    // The comparisons above are simply false for a missing key, so this check can wait until just
    // before the key is dereferenced.
    if (!key)
        return std::nullopt;
    return Localization::instance().localizeWith(*key, values);
}

std::optional<QString> ListCow::durumTxt() const {
    return durum ? durum->text() : std::nullopt;
}

std::optional<ResIcon> ListCow::getIcon(int code) {
    struct Entry {
        const char* icon;
        std::optional<quint32> color;
    };
    // The position in this table is the state code less one, so a new icon belongs at the end; one
    // put in the middle would shift the codes after it.
    static const Entry icons[] = {
        {"drm_dogum.png", 0xFF0BE881},       {"drm_dusuk.png", 0xFFE47373},
        {"drm_gebe_false.png", 0xFFE47373},  {"drm_hasta.png", std::nullopt},
        {"drm_kizginlik.png", 0xFFE47373},   {"drm_tohumlama.png", 0xFFFFDD59},
        {"drm_gebe.png", 0xFF05C46B},        {"drm_gebe_soru.png", 0xFFE47373},
        {"drm_kuru_inek.png", std::nullopt}, {"drm_asi.png", std::nullopt},
        {"drm_sut_kes.png", std::nullopt},   {"drm_kilo_tarti.png", std::nullopt},
        {"drm_sagmal_inek.png", std::nullopt}, {"ic_biberon.png", std::nullopt},
        {"drm_gebe_true.png", 0xFF05C46B},   {"drm_open.png", std::nullopt},
        {"drm_repeatbreed.png", 0xFFE47373}, {"drm_postpartum.png", std::nullopt},
        {"drm_besi.png", std::nullopt},
    };
    // Code 7 takes index 6, "drm_gebe.png"; 0, which means no state, stops here before it could
    // index below the table.
    if (code < 1 || code > int(std::size(icons)))
        return std::nullopt;
    const Entry& entry = icons[code - 1];
    return ResIcon{QStringLiteral("assets/icons/") + QLatin1String(entry.icon), entry.color};
}

// An argument left empty keeps the old field, while an empty string is a value and overwrites it.
// A photo can therefore be replaced this way but not removed.
ListCow ListCow::copyWith(std::optional<QString> newBirth, std::optional<Gender::Value> newGender,
                          std::optional<ListImage> newImage, std::optional<QString> newKupe,
                          std::optional<QString> newName) const {
    ListCow copy = *this;
    if (newBirth)
        copy.birth = *newBirth;
    if (newGender)
        copy.gender = *newGender;
    if (newImage)
        copy.image = *newImage;
    if (newKupe)
        copy.kupe = *newKupe;
    if (newName)
        copy.name = *newName;
    return copy;
}

// A failed read is passed on as none. The status filled in has an empty key, not a missing one, so
// its text() goes on to translate instead of returning none.
std::optional<ListCow> ListCow::fromJson(simdjson::dom::element json) {
    std::optional<ListCow> row = readRecord<ListCow>(json);
    // A row from the service always carries a status, even when the key is missing.
    if (row && !row->durum)
        row->durum = CowDurum{QString(), std::nullopt};
    return row;
}

VELBROOK_JSON_RECORD(ListImage)
VELBROOK_JSON_RECORD(CowDurum)
VELBROOK_JSON_REQUEST(ListCow)

std::optional<CowListResponse> CowListResponse::fromJson(simdjson::dom::element json) {
    return readRecord<CowListResponse>(json);
}
