#pragma once

#include "account_records.h"

#include <QCoro/QCoroTask>

// The farm's settings in the user store, by the keys of UserSettingsStore::kKeys.
namespace StoredUserSettings {

// What the store holds; a field it lacks (or holds as another type), and every field before the store is
// open, reads as UserSettingsStore::unstored().
UserSettings read();
// Writes every field, each write waited for; a write the store refuses leaves a log line.
QCoro::Task<void> write(UserSettings settings);

} // namespace StoredUserSettings
