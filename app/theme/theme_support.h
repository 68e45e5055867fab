#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the QML theme needs of C++: the fonts (the icon fonts are loaded on first use), icon glyphs and
// pictures by name, upper-casing by the rules of the interface language and the contrast rule of
// coloured buttons.
class ThemeSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString textFamily READ textFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QString brandFamily READ brandFamily CONSTANT)

public:
    explicit ThemeSupport(QObject* parent = nullptr);

    // Loads the icon fonts once; later calls only return the families.
    static void loadFonts();
    // The platform's user-interface font stands in for the design's system font.
    static QString textFamily();
    static QString iconFamily();
    static QString brandFamily();

    // The glyph of a Material Design icon, or an empty text (and one warning) for an unknown name.
    Q_INVOKABLE static QString icon(const QString& name);
    Q_INVOKABLE static QString brandIcon(const QString& name);
    // The picture name of a role ("assets/icons/ic_inek.png" → "ic_inek"), empty for a role without one.
    Q_INVOKABLE static QString picture(const QString& role);

    // Upper case by the language's rules: "tr" maps i to İ and ı to I, any other code uses English rules.
    // QML passes Loc.languageCode so that a binding follows a language change.
    Q_INVOKABLE static QString upper(const QString& text, const QString& languageCode);

    // A colour is dark when (L + 0.05)² <= 0.15, L its relative luminance (WCAG 2.0).
    Q_INVOKABLE static bool isDark(const QColor& color);
    // White on a dark colour, otherwise black at 87 % opacity (alpha 222).
    Q_INVOKABLE static QColor contrastColor(const QColor& color);
};
