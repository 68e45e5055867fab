/*
 * Copies settings field by field between the struct and the user store by walking kKeys, where
 * each entry pairs a key with a pointer to a member.
 */
#include "stored_user_settings.h"

#include "app_storage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStoredSettings, "velbrook.settings")

namespace StoredUserSettings {

namespace {

void readInto(const QString& key, QString& value) {
    // The value already there serves as both the default and the fallback for an empty result, so
    // a read that gives nothing leaves it unchanged.
    value = AppStorage::readString(key, value).value_or(value);
}
void readInto(const QString& key, bool& value) {
    value = AppStorage::readBool(key, value).value_or(value);
}
void readInto(const QString& key, int& value) {
    value = int(AppStorage::readInt(key, value).value_or(value));
}

} // namespace

UserSettings read() {
    UserSettings settings = UserSettingsStore::unstored();
    if (!AppStorage::isInitialised())
        return settings;
    for (const UserSettingsStore::Key& entry : UserSettingsStore::kKeys) {
        const QString key = QString::fromLatin1(entry.key);
        // The member's type picks the overload: a pointer to a bool member calls the bool
        // readInto().
        std::visit([&](auto field) { readInto(key, settings.*field); }, entry.field);
    }
    return settings;
}

QCoro::Task<void> write(UserSettings settings) {
    for (const UserSettingsStore::Key& entry : UserSettingsStore::kKeys) {
        const QString key = QString::fromLatin1(entry.key);
        const QVariant value = std::visit([&](auto field) { return QVariant(settings.*field); }, entry.field);
        // Caught inside the loop so one refused key does not keep the later ones from being
        // written.
        try {
            co_await AppStorage::write(key, value);
        } catch (const std::exception& e) {
            qCWarning(lcStoredSettings).noquote() << "cannot store" << key << e.what();
        }
    }
}

} // namespace StoredUserSettings
