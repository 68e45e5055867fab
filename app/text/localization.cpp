/*
 * Looks up texts by key and spreads a language change through the process. Lookups try the current
 * locale's tables and then the fallback's, and the filling forms pass the result to
 * LocalizationExt. setCurrentLocale updates the stored locale first, then the default locale, the
 * installed translator, the attached engines and finally the signal's listeners, so each of them
 * already reads the new language.
 */
#include "localization.h"

#include "localization_ext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
QString languageOf(const QLocale& locale) {
    return QLocale::languageToCode(locale.language());
}
} // namespace

Localization::Localization(TranslationTables tables, const QLocale& current, const QLocale& fallback,
                           QObject* parent)
    : QObject(parent), m_tables(std::move(tables)), m_current(current), m_fallback(fallback),
      m_translator(*this) {}

Localization::~Localization() {
    // The translator is a member, so the application must let go of it before it is destroyed;
    // once the application object is gone there is nothing to remove it from.
    if (m_attached && QCoreApplication::instance())
        QCoreApplication::removeTranslator(&m_translator);
}

Localization& Localization::instance() {
    // Created once and not deleted here, so references handed out stay valid until the process
    // ends.
    static Localization* localization = [] {
        auto* created = new Localization(AppLanguages::keys(), QLocale(QLocale::Turkish, QLocale::Turkey),
                                         QLocale(QLocale::English, QLocale::UnitedStates));
        // Must be set before applyDefaultLocale, which does nothing for other instances.
        created->m_ownsDefault = true;
        created->applyDefaultLocale();
        return created;
    }();
    // Also attaches when the first call came before the application object existed.
    localization->attachToApplication();
    return *localization;
}

Localization* Localization::create(QQmlEngine* qmlEngine, QJSEngine*) {
    Localization& localization = instance();
    // The same object serves each engine, so no engine may delete it as its own singleton.
    QJSEngine::setObjectOwnership(&localization, QJSEngine::CppOwnership);
    localization.attachEngine(qmlEngine);
    return &localization;
}

std::optional<QString> Localization::findIn(const QLocale& locale, const QString& key) const {
    // A table under language and country ("tr_TR") would win over the bare language ("tr").
    for (const QString& code : {locale.name(), languageOf(locale)}) {
        const auto table = m_tables.constFind(code);
        if (table == m_tables.constEnd())
            continue;
        const auto text = table->constFind(key);
        if (text != table->constEnd())
            return *text;
    }
    return std::nullopt;
}

std::optional<QString> Localization::find(const QString& key) const {
    if (auto text = findIn(m_current, key))
        return text;
    return findIn(m_fallback, key);
}

QString Localization::translate(const QString& key) const {
    return find(key).value_or(key);
}

QString Localization::translateWith(const QString& key, const NamedValues& values) const {
    return LocalizationExt::fillNamed(translate(key), values);
}

QString Localization::localizeWith(const QString& key, const QStringList& values) const {
    if (values.isEmpty())
        return key;
    return fill(translate(key), values);
}

QString Localization::fill(const QString& text, const QStringList& values) const {
    return LocalizationExt::fillValues(text, values);
}

QLocale Localization::formatLocale() const {
    // With tables for "tr" and "en" only, a current locale of de_DE gives the fallback, en_US.
    return m_tables.contains(languageOf(m_current)) ? m_current : m_fallback;
}

void Localization::applyDefaultLocale() const {
    if (m_ownsDefault)
        QLocale::setDefault(formatLocale());
}

QString Localization::languageCode() const {
    return translate(QStringLiteral("app_dil"));
}

void Localization::setCurrentLocale(const QLocale& locale) {
    // An unchanged locale causes no retranslation and no signal.
    if (locale == m_current)
        return;
    m_current = locale;
    // Precedes the retranslation, because bindings evaluated again there may read the default
    // locale.
    applyDefaultLocale();
    if (m_attached) {
        // Reinstalling sends LanguageChange to the application, which widgets and windows listen to.
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::installTranslator(&m_translator);
    }
    for (const QPointer<QQmlEngine>& engine : std::as_const(m_engines)) {
        // The pointer is null once its engine has been destroyed.
        if (engine)
            engine->retranslate();
    }
    emit languageChanged();
}

void Localization::attachToApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    if (m_attached || !app)
        return;
    // Set before the installation, which can send LanguageChange at once; a handler that calls
    // instance() then returns early instead of installing a second time.
    m_attached = true;
    QCoreApplication::installTranslator(&m_translator);
    app->installEventFilter(this);
}

void Localization::attachEngine(QQmlEngine* engine) {
    if (!engine)
        return;
    // Drops destroyed engines here, so the list does not grow as engines come and go.
    m_engines.removeIf([](const QPointer<QQmlEngine>& known) { return known.isNull(); });
    for (const QPointer<QQmlEngine>& known : std::as_const(m_engines)) {
        if (known == engine)
            return;
    }
    m_engines.append(engine);
}

bool Localization::eventFilter(QObject* watched, QEvent* event) {
    // Only the application's own LocaleChange means the system changed; a widget's setLocale sends one too.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        setCurrentLocale(QLocale::system());
    // The event is only observed and still reaches the application.
    return QObject::eventFilter(watched, event);
}
