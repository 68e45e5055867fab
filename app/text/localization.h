#pragma once

#include "app_languages.h"
#include "table_translator.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

class QJSEngine;
class QQmlEngine;

// The translation lookup: the current language's table, then the fallback language's, then the key itself.
// The application instance starts in tr_TR with en_US as fallback and follows the system locale when the
// operating system reports a change. QML reads the same tables through qsTr(); attached engines are
// retranslated on every language change, so bound texts update without reloading a view.
class Localization : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Loc)
    QML_SINGLETON
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged)
    Q_PROPERTY(QString localeName READ localeName NOTIFY languageChanged)

public:
    using NamedValues = QList<std::pair<QString, QString>>;

    Localization(TranslationTables tables, const QLocale& current, const QLocale& fallback,
                 QObject* parent = nullptr);
    ~Localization() override;

    // The application's lookup over the app's own tables, attached to the application object.
    static Localization& instance();
    static Localization* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // The text of the key, or nothing when neither the current nor the fallback table holds it.
    std::optional<QString> find(const QString& key) const;
    QString translate(const QString& key) const;
    // Translates the key, then replaces every "@" + name by its value, entry by entry in the given order.
    QString translateWith(const QString& key, const NamedValues& values) const;
    // No values: the key untranslated; one value: "@val"; several: "@val1", "@val2", ... in order.
    QString localizeWith(const QString& key, const QStringList& values) const;
    // Fills an already translated text the way localizeWith does; for QML: Loc.fill(qsTr("key"), [v]).
    Q_INVOKABLE QString fill(const QString& text, const QStringList& values) const;

    // The code that requests carry: the translation of "app_dil" ("tr" or "en").
    QString languageCode() const;
    // The locale that dates and numbers are written in: the current one when its language has a table,
    // else the fallback, so that figures read as the texts around them do.
    QLocale formatLocale() const;
    QString localeName() const { return formatLocale().name(); }
    QLocale currentLocale() const { return m_current; }
    QLocale fallbackLocale() const { return m_fallback; }
    void setCurrentLocale(const QLocale& locale);

    // Installs the qsTr() translator on the application and follows the system locale's changes.
    void attachToApplication();
    // Engines retranslated on every language change (every engine that creates the Loc singleton is).
    void attachEngine(QQmlEngine* engine);

signals:
    void languageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The application's lookup makes its format locale the process's default, which QML's Qt.locale(),
    // Number.toLocaleString() and the toolkit's controls read.
    void applyDefaultLocale() const;
    std::optional<QString> findIn(const QLocale& locale, const QString& key) const;

    TranslationTables m_tables;
    QLocale m_current;
    QLocale m_fallback;
    TableTranslator m_translator;
    bool m_attached = false;
    bool m_ownsDefault = false;
    QList<QPointer<QQmlEngine>> m_engines;
};
