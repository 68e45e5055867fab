#include "app_runtime.h"
#include "picture_provider.h"
#include "picture_roles.h"
#include "sign_provider.h"
#include "theme_support.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Whether any pixel is drawn, and how many distinct colours a coarse grid sees.
bool drawn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

bool holds(const QImage& image, const QString& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && QColor(image.pixel(x, y)).name() == colour)
                return true;
    return false;
}

QImage render(const QString& id, QSize box) {
    PictureProvider provider;
    QSize size;
    const QImage image = provider.requestImage(id, &size, box);
    if (!image.isNull() && size != image.size())
        return {};
    return image;
}

} // namespace

// The app's own pictures: every role the screens name has one, it renders at 1× and 2× of its box,
// tints and rounds where asked, and a view loads it only once it is shown; a sign drawn as a picture.
class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppRuntime::configureApplication(); }

    void everyRoleRenders_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QSize>("box");
        const QSize icon(24, 24);
        const QSize photo(62, 48);
        // The animal classes of the tiles, rows and calves card, and the photo placeholders.
        for (const char* cls : {"inek", "duve", "tosun", "dana", "buzagi"}) {
            QTest::newRow(cls) << QStringLiteral("assets/icons/ic_%1.png").arg(QLatin1String(cls)) << icon;
            QTest::newRow(qPrintable(QStringLiteral("plc_") + QLatin1String(cls)))
                << QStringLiteral("assets/icons/plc_%1.png").arg(QLatin1String(cls)) << photo;
        }
        // Event categories, state icons and condition tiles.
        for (const char* name :
             {"drm_dogum",       "drm_hasta",     "drm_deworm",    "drm_tohumlama",    "drm_kizginlik",
              "drm_asi",         "drm_sut_kes",   "drm_kuru_inek", "drm_gebe_kontrol", "drm_dusuk",
              "drm_kilo_tarti",  "drm_besi",      "drm_diger",     "drm_gebe_true",    "drm_gebe_false",
              "drm_gebe",        "drm_gebe_soru", "drm_open",      "drm_repeatbreed",  "drm_postpartum",
              "drm_sagmal_inek", "ic_biberon",    "ic_kupe_no",    "ic_task"})
            QTest::newRow(name) << QStringLiteral("assets/icons/%1.png").arg(QLatin1String(name)) << icon;
        // The reminder-rule types.
        for (const char* name : {"ic_afterBirth", "ic_afterKG", "ic_afterTY", "ic_afterDY", "ic_beforeDY"})
            QTest::newRow(name) << QStringLiteral("assets/icons/%1.png").arg(QLatin1String(name)) << icon;
        // The calving conditions of the event rows.
        for (const char* name : {"calving_normal", "calving_hard", "calving_stillbirth"})
            QTest::newRow(name) << QString::fromLatin1(name) << icon;
        // The rail, its header, the dashboard's bar and its finance and milk cards.
        for (const char* name : {"ic_dairy", "icn_cattle", "ic_gugum", "ic_traktor", "icn_sirecatalog",
                                 "icn_incomes", "icn_expenses", "icn_nouse"})
            QTest::newRow(name) << QStringLiteral("assets/icons/%1.png").arg(QLatin1String(name)) << icon;
        QTest::newRow("tarla_icon") << QStringLiteral("assets/images/tarla_icon.png") << QSize(22, 22);
        QTest::newRow("app_icon") << QStringLiteral("assets/images/app_icon.png") << QSize(60, 60);
    }
    void everyRoleRenders() {
        QFETCH(QString, role);
        QFETCH(QSize, box);
        const QString name = ThemeSupport::picture(role);
        QVERIFY2(!name.isEmpty(), qPrintable(role));
        for (int ratio : {1, 2}) {
            const QImage image = render(name, box * ratio);
            QVERIFY2(!image.isNull(), qPrintable(role));
            QCOMPARE(image.size(), box * ratio);
            QVERIFY2(drawn(image), qPrintable(role));
        }
    }

    // The table names no picture that has no file.
    void everyNameHasItsFile() {
        for (const QString& name : PictureRoles::names())
            QVERIFY2(!render(name, {16, 16}).isNull(), qPrintable(name));
        QVERIFY(ThemeSupport::picture(QStringLiteral("assets/icons/ic_nothing.png")).isEmpty());
        QVERIFY(ThemeSupport::picture(QString()).isEmpty());
        QVERIFY(render(QStringLiteral("ic_nothing"), {16, 16}).isNull());
        // A name is a bare file name: no folder or resource path reaches another file.
        QVERIFY(render(QStringLiteral("../i18n/tr"), {16, 16}).isNull());
    }

    void coversItsBoxAndKeepsWhite() {
        // A 4:3 picture in a taller box is cut at the sides, not squeezed: it fills the box.
        const QImage tall = render(QStringLiteral("plc_inek"), {40, 60});
        QCOMPARE(tall.size(), QSize(40, 60));
        QCOMPARE(qAlpha(tall.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(tall.pixel(39, 59)), 255);
        // Asked for one side only, the other follows the picture's proportions.
        QCOMPARE(render(QStringLiteral("plc_inek"), {160, 0}).size(), QSize(160, 120));
    }

    void tintsTheMainColourOnly() {
        const QImage own = render(QStringLiteral("drm_gebe"), {48, 48});
        const QImage tinted = render(QStringLiteral("drm_gebe?tint=05C46B"), {48, 48});
        // The badge's edge takes the tint; the white heart stays white.
        QCOMPARE(QColor(own.pixel(6, 24)).name(), QStringLiteral("#00b2a6"));
        QCOMPARE(QColor(tinted.pixel(6, 24)).name(), QStringLiteral("#05c46b"));
        QCOMPARE(QColor(tinted.pixel(14, 20)).name(), QStringLiteral("#ffffff"));
        // A colour that does not read leaves the picture as it is.
        QCOMPARE(render(QStringLiteral("drm_gebe?tint=zz"), {48, 48}), own);
    }

    // The members card draws the herd's and the milk's pictures green with the write right and grey
    // without: each picture has a main colour that takes either.
    void areaPicturesTakeTheirTint_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("herd") << QStringLiteral("ic_inek");
        QTest::newRow("milk") << QStringLiteral("ic_gugum");
    }
    void areaPicturesTakeTheirTint() {
        QFETCH(QString, name);
        const QImage green = render(name + QStringLiteral("?tint=43A047"), {48, 48});
        const QImage grey = render(name + QStringLiteral("?tint=9E9E9E"), {48, 48});
        QVERIFY(green != grey);
        QVERIFY(holds(green, QStringLiteral("#43a047")));
        QVERIFY(holds(grey, QStringLiteral("#9e9e9e")));
        QVERIFY(!holds(green, QStringLiteral("#9e9e9e")));
    }

    void roundsItsCorners() {
        const QImage square = render(QStringLiteral("plc_tosun"), {80, 60});
        const QImage rounded = render(QStringLiteral("plc_tosun?r=8"), {80, 60});
        QCOMPARE(qAlpha(square.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(rounded.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(rounded.pixel(79, 59)), 0);
        QCOMPARE(rounded.pixel(40, 30), square.pixel(40, 30));
    }

    // A clock sign drawn as a picture at its box, the same whether its address encodes it or not; no
    // picture for an empty or a long text.
    void signsDrawAtTheirBox_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("size"); // none: no picture
        QTest::newRow("clock") << QStringLiteral("🕗") << QSize(12, 12) << QSize(12, 12);
        QTest::newRow("encoded clock") << QStringLiteral("%F0%9F%95%97") << QSize(12, 12) << QSize(12, 12);
        QTest::newRow("height only") << QStringLiteral("🕕") << QSize(0, 24) << QSize(24, 24);
        QTest::newRow("empty") << QString() << QSize(12, 12) << QSize();
        QTest::newRow("a text, not a sign") << QStringLiteral("Sabah Akşam") << QSize(12, 12) << QSize();
    }
    void signsDrawAtTheirBox() {
        QFETCH(QString, id);
        QFETCH(QSize, box);
        QFETCH(QSize, size);
        SignProvider provider;
        QSize told;
        const QImage image = provider.requestImage(id, &told, box);
        if (!size.isValid()) {
            QVERIFY(image.isNull());
            return;
        }
        QCOMPARE(image.size(), size);
        QCOMPARE(told, size);
        QVERIFY(drawn(image));
        if (id.startsWith(u'%'))
            QCOMPARE(image, provider.requestImage(QStringLiteral("🕗"), nullptr, box));
    }

    // In a view: rendered for the window's pixel ratio, and not asked for while hidden.
    void loadsWhenShownAtThePixelRatio() {
        QQmlEngine engine;
        AppRuntime::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velbrook.Controls
            Window {
                width: 200; height: 100; visible: true
                Row {
                    AssetImage { objectName: "shown"; source: "assets/icons/ic_inek.png"; size: 30 }
                    AssetImage { objectName: "hidden"; source: "assets/icons/ic_duve.png"; visible: false }
                    AssetImage { objectName: "unknown"; source: "assets/icons/ic_nothing.png"; fallbackIcon: "cow" }
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* shown = window->findChild<QQuickItem*>(QStringLiteral("shown"));
        auto* hidden = window->findChild<QQuickItem*>(QStringLiteral("hidden"));
        auto* unknown = window->findChild<QQuickItem*>(QStringLiteral("unknown"));
        QTRY_COMPARE(shown->property("status").toInt(), 1 /* Image.Ready */);
        // Rendered at the box times the pixel ratio: the image's own size in logical pixels is the box.
        const auto* picture = shown->findChild<QQuickItem*>(QStringLiteral("picture"));
        QCOMPARE(picture->implicitWidth(), 30.0);
        QCOMPARE(picture->implicitHeight(), 30.0);
        QCOMPARE(hidden->property("status").toInt(), 0 /* Image.Null */);
        hidden->setVisible(true);
        QTRY_COMPARE(hidden->property("status").toInt(), 1);
        QCOMPARE(unknown->property("status").toInt(), 0);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
