/*
 * Calls the theme's static helpers directly, with no QML involved. Contrast and upper-casing run
 * over data tables, one row per case. Icon names are checked twice: a few against known code
 * points, then the whole table against the glyphs of the fonts that loadFonts() brings in. Loaded
 * fonts are shared by the whole application, and test slots run in the order they are declared, so
 * the text font is examined after that call.
 */
#include "field_size.h"
#include "icon_codes.h"
#include "theme_support.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>

// The C++ side of the theme: the contrast rule, upper-casing by language, the icon table against the
// installed icon fonts, and the Turkish letters in the text font.
class TestUiTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contrastRule_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("dark");
        QTest::newRow("teal of the scheme") << QColor(0x006A60) << true;
        QTest::newRow("red") << QColor(0xF44336) << true;
        QTest::newRow("black") << QColor(Qt::black) << true;
        QTest::newRow("yellow") << QColor(0xFFEB3B) << false;
        // L is about 0.396, so (L + 0.05)² is about 0.2, above the 0.15 line: this counts as
        // light.
        QTest::newRow("theme primary") << QColor(0x00BEA6) << false;
        QTest::newRow("white") << QColor(Qt::white) << false;
        // Mid grey sits on the line: (L + 0.05)² = 0.15 at L ≈ 0.337.
        QTest::newRow("grey 0x9E9E9E") << QColor(0x9E9E9E) << false;
        // Just below the line: L ≈ 0.323 gives about 0.139, while 0x9E9E9E gives about 0.154.
        QTest::newRow("grey 0x9A9A9A") << QColor(0x9A9A9A) << true;
    }
    void contrastRule() {
        QFETCH(QColor, background);
        QFETCH(bool, dark);
        QCOMPARE(ThemeSupport::isDark(background), dark);
        const QColor fg = ThemeSupport::contrastColor(background);
        if (dark) {
            QCOMPARE(fg, QColor(Qt::white));
        } else {
            // rgb() reports full alpha, so the mask leaves the colour alone, and alpha is compared
            // separately: black at 222 of 255, about 87 % opaque.
            QCOMPARE(fg.rgb() & 0xFFFFFF, 0u);
            QCOMPARE(fg.alpha(), 222);
        }
    }

    void upperCaseFollowsTheLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("upper");
        QTest::newRow("tr dotted i") << u"Giriş"_qs << u"tr"_qs << u"GİRİŞ"_qs;
        QTest::newRow("tr dotless ı") << u"Kapalı ağıl"_qs << u"tr"_qs << u"KAPALI AĞIL"_qs;
        QTest::newRow("tr mixed") << u"İptal ve çıkış"_qs << u"tr"_qs << u"İPTAL VE ÇIKIŞ"_qs;
        QTest::newRow("en i") << u"Sign in"_qs << u"en"_qs << u"SIGN IN"_qs;
        // English rules turn i into a dotless I, but ş still becomes Ş.
        QTest::newRow("en on Turkish text") << u"Giriş"_qs << u"en"_qs << u"GIRIŞ"_qs;
        QTest::newRow("unknown language uses English") << u"id"_qs << u"de"_qs << u"ID"_qs;
    }
    void upperCaseFollowsTheLanguage() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, upper);
        QCOMPARE(ThemeSupport::upper(text, language), upper);
    }

    void iconNamesResolve() {
        QCOMPARE(IconCodes::codePoint(u"eye"), char32_t(0xF208));
        QCOMPARE(IconCodes::codePoint(u"eye-off"), char32_t(0xF209));
        // The translation tables name the arrows with dots.
        QCOMPARE(IconCodes::codePoint(u"chevron.right"), IconCodes::codePoint(u"chevron-right"));
        QCOMPARE(IconCodes::codePoint(u"content_save"), IconCodes::codePoint(u"content-save"));
        // Zero is the answer for an unknown or empty name, and icon() turns it into an empty
        // string.
        QCOMPARE(IconCodes::codePoint(u"no-such-icon"), char32_t(0));
        QCOMPARE(IconCodes::codePoint(u""), char32_t(0));
        QVERIFY(ThemeSupport::icon(QStringLiteral("no-such-icon")).isEmpty());
        QCOMPARE(IconCodes::brandCodePoint(u"google"), char32_t(0xF1A0));
    }

    // A wrong code point in the table would draw a blank or another icon.
    void everyTableEntryIsInItsFont() {
        // Must come first: a QFont finds these families by name only once they are loaded.
        ThemeSupport::loadFonts();
        const QRawFont icons = QRawFont::fromFont(QFont(ThemeSupport::iconFamily()));
        // Qt substitutes another font for a family it can't find, so the name is compared too.
        // Otherwise the glyph checks could run against the substitute.
        QVERIFY2(icons.isValid() && icons.familyName() == ThemeSupport::iconFamily(),
                 qPrintable(icons.familyName()));
        const QStringList names = IconCodes::names();
        // With an empty table the loop below would check nothing and still pass.
        QVERIFY(names.contains(QStringLiteral("calendar")));
        for (const QString& name : names) {
            // The cast picks the overload for a full code point, as a QChar holds only 16 bits.
            QVERIFY2(icons.supportsCharacter(uint(IconCodes::codePoint(name))), qPrintable(name));
        }
        const QRawFont brands = QRawFont::fromFont(QFont(ThemeSupport::brandFamily()));
        QVERIFY2(brands.isValid() && brands.familyName() == ThemeSupport::brandFamily(),
                 qPrintable(brands.familyName()));
        for (const QString& name : IconCodes::brandNames()) {
            QVERIFY2(brands.supportsCharacter(uint(IconCodes::brandCodePoint(name))), qPrintable(name));
        }
    }

    void textFontHasTheTurkishLetters() {
        QFont font(ThemeSupport::textFamily());
        font.setPixelSize(16);
        const QFontMetrics metrics(font);
        for (const QChar c : u"ğĞşŞİıçÇöÖüÜ"_qs) {
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
        }
    }

    void fieldSizeText() {
        QCOMPARE(FieldSize::toString(FieldSize::Large), u"FieldSize.large"_qs);
        QCOMPARE(FieldSize::toString(FieldSize::Small), u"FieldSize.small"_qs);
    }
};

// Fonts and their metrics need a GUI application, which this macro creates.
QTEST_MAIN(TestUiTheme)
#include "tst_ui_theme.moc"
