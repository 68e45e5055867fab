/*
 * Finds the font code point for an icon name in one of two constant tables, one per font. The
 * public functions only pick the table; lookUp normalizes the name and searches, and namesOf lists
 * a table in its sorted order. The binary search relies on that order, which is checked at compile
 * time.
 */
#include "icon_codes.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct Entry {
    std::u16string_view name;
    char32_t code;
};

// Material Design icon font of the Debian package (version 1.6). Sorted by name for the binary search.
constexpr auto kIcons = std::to_array<Entry>({
    {u"account", 0xF004},
    {u"account-key", 0xF00B},
    {u"account-multiple", 0xF00E},
    {u"account-plus", 0xF014},
    {u"account-settings", 0xF630},
    {u"alarm", 0xF020},
    {u"alert", 0xF026},
    {u"alert-circle", 0xF028},
    {u"alert-octagon", 0xF029},
    {u"arrow-left", 0xF04D},
    {u"arrow-right", 0xF054},
    {u"barley", 0xF073},
    {u"bell", 0xF09A},
    {u"calendar", 0xF0ED},
    {u"calendar-clock", 0xF0F0},
    {u"calendar-text", 0xF0F5},
    {u"cash", 0xF114},
    {u"cash-multiple", 0xF116},
    {u"chart-bar", 0xF128},
    {u"chart-pie", 0xF12B},
    {u"check", 0xF12C},
    {u"check-circle", 0xF5E0},
    {u"checkbox-blank-outline", 0xF131},
    {u"checkbox-marked", 0xF132},
    {u"chevron-down", 0xF140},
    {u"chevron-left", 0xF141},
    {u"chevron-right", 0xF142},
    {u"chevron-up", 0xF143},
    {u"clock", 0xF150},
    {u"close", 0xF156},
    {u"close-circle", 0xF159},
    {u"content-save", 0xF193},
    {u"cow", 0xF19A},
    {u"cup-water", 0xF1AB},
    {u"delete", 0xF1C0},
    {u"dots-vertical", 0xF1D9},
    {u"email", 0xF1EE},
    {u"email-outline", 0xF1F0},
    {u"exit-to-app", 0xF206},
    {u"eye", 0xF208},
    {u"eye-off", 0xF209},
    {u"filter", 0xF232},
    {u"format-list-bulleted", 0xF279},
    {u"heart", 0xF2D1},
    {u"home", 0xF2DC},
    {u"image", 0xF2E9},
    {u"information", 0xF2FC},
    {u"information-outline", 0xF2FD},
    {u"layers", 0xF328},
    {u"leaf", 0xF32A},
    {u"lock-outline", 0xF341},
    {u"login", 0xF342},
    {u"logout", 0xF343},
    {u"magnify", 0xF349},
    {u"menu", 0xF35C},
    {u"menu-down", 0xF35D},
    {u"minus", 0xF374},
    {u"needle", 0xF391},
    {u"note", 0xF39A},
    {u"note-plus", 0xF39C},
    {u"note-text", 0xF39E},
    {u"pencil", 0xF3EB},
    {u"plus", 0xF415},
    {u"refresh", 0xF450},
    {u"scale", 0xF472},
    {u"settings", 0xF493},
    {u"share", 0xF496},
    {u"share-variant", 0xF497},
    {u"silverware", 0xF4A3},
    {u"silverware-variant", 0xF4A6},
    {u"sort", 0xF4BA},
    {u"star", 0xF4CE},
    {u"swap-horizontal", 0xF4E1},
    {u"tag", 0xF4F9},
    {u"telegram", 0xF501},
    {u"truck", 0xF53D},
    {u"view-dashboard", 0xF56E},
    {u"water", 0xF58C},
    {u"whatsapp", 0xF5A3},
});

// Font Awesome 4.7.
constexpr auto kBrands = std::to_array<Entry>({
    {u"apple", 0xF179},
    {u"google", 0xF1A0},
});

// Order is by UTF-16 code unit, where a hyphen comes before letters: "check", "check-circle",
// "checkbox-marked". Equal neighbours pass too, and a look-up then answers with the first of them.
constexpr bool sortedByName(const auto& table) {
    return std::is_sorted(table.begin(), table.end(),
                          [](const Entry& a, const Entry& b) { return a.name < b.name; });
}
// A row out of order could make the search miss names that are present, so it stops the build
// instead.
static_assert(sortedByName(kIcons), "keep the icon table sorted by name");
static_assert(sortedByName(kBrands), "keep the brand table sorted by name");

// A template because the two arrays differ in length and so in type. Matching is case-sensitive:
// "cow" gives 0xF19A, "Cow" gives 0.
char32_t lookUp(const auto& table, QStringView name) {
    QString key = name.toString();
    key.replace(u'.', u'-').replace(u'_', u'-');
    // The view points into key's buffer, so key must stay alive and unchanged until the search is
    // over.
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(key.utf16()), size_t(key.size()));
    const auto it = std::lower_bound(table.begin(), table.end(), wanted,
                                     [](const Entry& e, std::u16string_view n) { return e.name < n; });
    // lower_bound stops at the first name not less than the wanted one, so equality still has to
    // be tested: "chevron" lands on "chevron-down" and gives 0. A name after the last row lands on
    // end, which must be ruled out before it is read.
    return it != table.end() && it->name == wanted ? it->code : 0;
}

QStringList namesOf(const auto& table) {
    QStringList names;
    for (const Entry& e : table) {
        names.append(QString::fromUtf16(e.name.data(), qsizetype(e.name.size())));
    }
    return names;
}

} // namespace

namespace IconCodes {

char32_t codePoint(QStringView name) {
    return lookUp(kIcons, name);
}

// Brand names are searched in their own table only: "google" is found here but not by codePoint.
char32_t brandCodePoint(QStringView name) {
    return lookUp(kBrands, name);
}

QStringList names() {
    return namesOf(kIcons);
}

QStringList brandNames() {
    return namesOf(kBrands);
}

} // namespace IconCodes
