/*
 * Gives the interface its fonts, icon glyphs, picture names, upper-casing and contrast colours.
 * Icon names pass through IconCodes to a code point and then to glyph, whose text has to be shown
 * in the matching family from iconFamily or brandFamily. Both fonts are loaded once, on the first
 * call of families, which the constructor makes sure of.
 */
#include "theme_support.h"

#include "icon_codes.h"
#include "picture_roles.h"

#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QLoggingCategory>
#include <QSet>
#include <cmath>

Q_LOGGING_CATEGORY(lcUi, "velbrook.ui")

namespace {

// Debian's font packages (fonts-materialdesignicons-webfont, fonts-font-awesome).
constexpr auto kIconFontFile =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
constexpr auto kBrandFontFile = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

// The defaults remain in use when a font file is missing or does not load.
struct Families {
    QString icon = QStringLiteral("Material Design Icons");
    QString brand = QStringLiteral("FontAwesome");
};

QString load(const char* file, const QString& fallback) {
    const QString path = QString::fromLatin1(file);
    if (!QFile::exists(path)) {
        qCWarning(lcUi) << "Icon font missing:" << path;
        return fallback;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A failed addApplicationFont gives id -1, which has no families, so this one test covers both
    // failures.
    if (families.isEmpty()) {
        qCWarning(lcUi) << "Icon font could not be loaded:" << path;
        return fallback;
    }
    return families.first();
}

const Families& families() {
    static const Families loaded = [] {
        Families f;
        f.icon = load(kIconFontFile, f.icon);
        f.brand = load(kBrandFontFile, f.brand);
        return f;
    }();
    return loaded;
}

QString glyph(char32_t code, const QString& name) {
    if (code == 0) {
        // Once per name, so a list of rows does not flood the console.
        static QSet<QString> reported;
        // The set is shared by icon and brand look-ups, so a name unknown to both is reported
        // once.
        if (!reported.contains(name)) {
            reported.insert(name);
            qCWarning(lcUi) << "Unknown icon name:" << name;
        }
        return {};
    }
    return QString::fromUcs4(&code, 1);
}

// Undoes the sRGB gamma of a channel from 0 to 1, since luminance is a weighted sum of linear
// light.
double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

ThemeSupport::ThemeSupport(QObject* parent) : QObject(parent) {
    loadFonts();
}

void ThemeSupport::loadFonts() {
    families();
}

QString ThemeSupport::textFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString ThemeSupport::iconFamily() {
    return families().icon;
}

QString ThemeSupport::brandFamily() {
    return families().brand;
}

QString ThemeSupport::icon(const QString& name) {
    return glyph(IconCodes::codePoint(name), name);
}

QString ThemeSupport::brandIcon(const QString& name) {
    return glyph(IconCodes::brandCodePoint(name), name);
}

QString ThemeSupport::picture(const QString& role) {
    return PictureRoles::nameOf(role);
}

QString ThemeSupport::upper(const QString& text, const QString& languageCode) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Turkish turns "i" into "İ" where English gives "I"; any code but exactly "tr" takes the
    // English rules.
    return (languageCode == QLatin1String("tr") ? turkish : english).toUpper(text);
}

bool ThemeSupport::isDark(const QColor& color) {
    const QColor rgb = color.toRgb();
    const double l =
        0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
    // Dark means a luminance up to about 0.337, as the root of 0.15 is about 0.387. Pure red
    // (0.2126) is dark, pure green (0.7152) is not.
    return (l + 0.05) * (l + 0.05) <= 0.15;
}

QColor ThemeSupport::contrastColor(const QColor& color) {
    return isDark(color) ? QColor(Qt::white) : QColor(0, 0, 0, 222);
}
