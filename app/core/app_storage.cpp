/*
 * Keeps settings in two JSON files and secrets in the credential storage, with a memory copy of
 * both that answers reads at once. init must come first: it takes the folder lock, loads the
 * files, reads the secrets and then lets read and write through; before that they throw. The key
 * alone steers a call: its prefix picks the store, and the secret list decides between file and
 * credential storage. A plain change rewrites its whole file, while a secret changes in memory
 * first. shutdown undoes init, and a serial number tells waiting coroutines that it ran.
 */
#include "app_storage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcStorage, "velbrook.storage")

using ordered_json = nlohmann::ordered_json;

namespace {

// read and write test this list before they touch the JSON values, so a key added here is no
// longer looked up in its file, even when an older value stands there.
const QStringList& secretKeys() {
    static const QStringList keys{
        QStringLiteral("user_pass"),
        QStringLiteral("user_google_access_token"),
        QStringLiteral("user_google_refresh_token"),
        QStringLiteral("user_session_token"),
        QStringLiteral("app_quickuser_list"),
    };
    return keys;
}

QVariant nullValue() {
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant& v) {
    return v.metaType().id() == QMetaType::Nullptr;
}

QVariant toVariant(const ordered_json& j) {
    switch (j.type()) {
    case ordered_json::value_t::string:
        return QString::fromStdString(j.get<std::string>());
    case ordered_json::value_t::number_integer:
        return QVariant::fromValue(j.get<qint64>());
    // The JSON parser gives non-negative integers this type, while toJson makes signed ones. Both
    // come out as qint64, so a 5 reads the same before and after a restart.
    case ordered_json::value_t::number_unsigned:
        return QVariant::fromValue(static_cast<qint64>(j.get<quint64>()));
    case ordered_json::value_t::number_float:
        return j.get<double>();
    case ordered_json::value_t::boolean:
        return j.get<bool>();
    case ordered_json::value_t::null:
        return nullValue();
    default:
        // Only scalar values are ever written; anything else reads as text of its JSON.
        return QString::fromStdString(j.dump());
    }
}

ordered_json toJson(const QVariant& v) {
    if (!v.isValid() || isNull(v)) {
        return nullptr;
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString().toStdString();
    case QMetaType::QByteArray:
        return v.toByteArray().toStdString();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return v.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return static_cast<qint64>(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        throw StorageError("unsupported value type " + std::string(v.metaType().name()));
    }
}

} // namespace

// values holds what goes to the file and secrets what must not: persist dumps values alone. values
// starts as an object because a missing file leaves it untouched, and it keeps insertion order, so
// rewriting the file does not shuffle its keys.
struct AppStorage::Store {
    QString path;
    ordered_json values = ordered_json::object();
    QHash<QString, QString> secrets;
};

AppStorage::AppStorage(QObject* parent) : QObject(parent) {}

// Defined here, where Store is complete, because the unique_ptr members must be able to delete it.
AppStorage::~AppStorage() = default;

AppStorage* AppStorage::instance() {
    static AppStorage* storage = new AppStorage;
    return storage;
}

// "user_pass" goes to User, "app_quickuser_list" to App, and so does a key with no prefix. The
// test is case-sensitive: "User_pass" would land in App.
AppStorage::Box AppStorage::getBox(const QString& key) {
    return key.startsWith(QLatin1String("user_")) ? Box::User : Box::App;
}

bool AppStorage::isSecret(const QString& key) {
    return secretKeys().contains(key);
}

QString AppStorage::storeFileName(Box box) {
    return box == Box::User ? QStringLiteral("user_storage.json") : QStringLiteral("app_storage.json");
}

bool AppStorage::lock(const QString& dir) {
    AppStorage* self = instance();
    const QString path = QDir(QDir(dir).absolutePath()).filePath(QStringLiteral("velbrook.lock"));
    if (self->lock_ && self->lock_->isLocked() && self->lockPath_ == path) {
        return true;
    }
    if (self->initialised_) {
        return false; // the open stores belong to another folder
    }
    self->lock_.reset();
    auto lockFile = std::make_unique<QLockFile>(path);
    // With 0, age alone does not make a lock stale, so an instance that has run for days keeps its
    // own. tryLock(0) then answers at once instead of waiting.
    lockFile->setStaleLockTime(0);
    if (!lockFile->tryLock(0)) {
        return false;
    }
    self->lock_ = std::move(lockFile);
    self->lockPath_ = path;
    return true;
}

namespace {
// QCoro::waitFor never returns from a task that throws, so the failure is caught here.
QCoro::Task<QString> initCatching(QString dir) {
    try {
        co_await AppStorage::init(dir);
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}
} // namespace

QString AppStorage::initAndWait(const QString& dir) {
    return QCoro::waitFor(initCatching(dir));
}

bool AppStorage::isInitialised() {
    return instance()->initialised_;
}

// Needs both stores open: the pointers are set in init and cleared in shutdown, and they are not
// tested here. openSecrets uses this before initialised_ turns true, so init must create the
// stores first.
AppStorage::Store& AppStorage::store(Box box) {
    return box == Box::User ? *user_ : *app_;
}

QCoro::Task<void> AppStorage::init(QString dir) {
    AppStorage* self = instance();
    if (self->initialised_) {
        co_return;
    }
    const QString base = QDir(dir.isEmpty() ? QDir::currentPath() : dir).absolutePath();
    // The lock comes before the stores are read, since two instances rewriting the same whole file
    // would overwrite each other's changes.
    if (!lock(base)) {
        throw StorageError("the stores are in use by another running instance");
    }
    self->dir_ = base;
    for (Box box : {Box::App, Box::User}) {
        auto s = std::make_unique<Store>();
        s->path = QDir(base).filePath(storeFileName(box));
        QFile file(s->path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) {
                throw StorageError("cannot open " + s->path.toStdString());
            }
            // With exceptions turned off, bad JSON gives a discarded value, which is not an
            // object. Valid JSON of another kind, such as [1], fails the same test and is set
            // aside as well.
            ordered_json parsed = ordered_json::parse(file.readAll().toStdString(), nullptr, false);
            if (parsed.is_object()) {
                s->values = std::move(parsed);
            } else {
                // A damaged store is set aside rather than lost, and the run starts with an empty one.
                qCWarning(lcStorage) << "store" << s->path << "is not readable; kept as .damaged";
                file.close();
                // QFile::rename does not replace an existing file, so an older .damaged copy has
                // to go first.
                QFile::remove(s->path + QStringLiteral(".damaged"));
                QFile::rename(s->path, s->path + QStringLiteral(".damaged"));
            }
        }
        (box == Box::User ? self->user_ : self->app_) = std::move(s);
    }
    // Entries of the credential storage are scoped to this directory's stores.
    const QByteArray scope =
        QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The scope is the first 16 hex digits of the path's hash, so the same folder gives the same
    // scope at each start, and a folder moved elsewhere gets another.
    self->secrets_ = std::make_unique<SecretStore>(QString::fromLatin1(scope));
    // The first opening makes the serial 1. If shutdown runs during the wait below, it becomes 2,
    // the comparison fails and init throws instead of marking closed stores as initialised.
    const quint64 opened = ++self->openSerial_;
    co_await self->openSecrets();
    if (opened != self->openSerial_) {
        throw StorageError("the stores were closed while opening");
    }
    // Must be set before the readString below, because read throws while it is false.
    self->initialised_ = true;

    const auto quick = readString(QStringLiteral("app_quickuser_list"));
    self->quickLoginJson_ = quick.value_or(QString());
}

QCoro::Task<void> AppStorage::openSecrets() {
    keychainAvailable_ = true;
    bool readFailed = false;
    // NoBackend ends the loop, since it concerns the storage and not the key. Failed goes on to
    // the next key and warns once per opening. A key that was not read stays out of memory, so
    // read gives its default.
    for (const QString& key : secretKeys()) {
        const SecretStore::ReadResult result = co_await secrets_->read(key);
        if (result.status == SecretStore::Status::Ok) {
            store(getBox(key)).secrets.insert(key, result.value);
        } else if (result.status == SecretStore::Status::NoBackend) {
            keychainAvailable_ = false;
            break;
        } else if (result.status == SecretStore::Status::Failed && !readFailed) {
            readFailed = true;
            qCWarning(lcStorage) << "credential storage could not be read";
        }
    }
    if (!keychainAvailable_ && !keychainWarned_) {
        keychainWarned_ = true;
        qCWarning(lcStorage) << "no credential storage available: secrets are kept for this run only";
    }
}

QVariant AppStorage::read(const QString& key, const QVariant& defaultValue) {
    AppStorage* self = instance();
    if (!self->initialised_) {
        throw StorageError("storage read before init");
    }
    Store& s = self->store(getBox(key));
    if (isSecret(key)) {
        auto it = s.secrets.constFind(key);
        return it == s.secrets.cend() ? defaultValue : QVariant(*it);
    }
    const std::string k = key.toStdString();
    auto it = s.values.find(k);
    if (it == s.values.end()) {
        return defaultValue;
    }
    QVariant value = toVariant(*it);
    // With a stored null and a default of 7, the 7 is saved and returned, so the next read finds
    // it. A missing key returns the default without saving it.
    if (isNull(value) && defaultValue.isValid() && !isNull(defaultValue)) {
        write(key, defaultValue); // started, not awaited
        return defaultValue;
    }
    return value;
}

std::optional<QString> AppStorage::readString(const QString& key, std::optional<QString> defaultValue) {
    const QVariant v = read(key, defaultValue ? QVariant(*defaultValue) : QVariant());
    if (v.metaType().id() == QMetaType::QString) {
        return v.toString();
    }
    return defaultValue;
}

std::optional<qint64> AppStorage::readInt(const QString& key, std::optional<qint64> defaultValue) {
    const QVariant v = read(key, defaultValue ? QVariant::fromValue(*defaultValue) : QVariant());
    if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) {
        return v.toLongLong();
    }
    return defaultValue;
}

std::optional<double> AppStorage::readDouble(const QString& key, std::optional<double> defaultValue) {
    const QVariant v = read(key, defaultValue ? QVariant(*defaultValue) : QVariant());
    const int type = v.metaType().id();
    // Accepts whole numbers as well, so a stored 3 reads as 3.0. readInt does not go the other way
    // and gives its default for 3.5.
    if (type == QMetaType::Double || type == QMetaType::LongLong) {
        return v.toDouble();
    }
    return defaultValue;
}

std::optional<bool> AppStorage::readBool(const QString& key, std::optional<bool> defaultValue) {
    const QVariant v = read(key, defaultValue ? QVariant(*defaultValue) : QVariant());
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool();
    }
    return defaultValue;
}

// Rewrites the whole file on each call. QSaveFile puts the new text in place at commit, so a
// failure before that leaves the old file. commit also fails after a failed write, so its result
// covers both steps.
void AppStorage::persist(Box box) {
    Store& s = store(box);
    QSaveFile file(s.path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw StorageError("cannot write " + s.path.toStdString());
    }
    const std::string text = s.values.dump(1);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        throw StorageError("cannot write " + s.path.toStdString());
    }
}

QCoro::Task<bool> AppStorage::writeSecret(QString key, QVariant value) {
    const bool remove = !value.isValid() || isNull(value);
    // The memory copy changes at once, so a read right after the write sees it; the credential storage
    // follows. Should that fail, the value still holds for this run.
    Store& s = store(getBox(key));
    if (remove) {
        s.secrets.remove(key);
    } else {
        s.secrets.insert(key, value.toString());
    }
    if (!keychainAvailable_) {
        co_return true;
    }
    const quint64 opened = openSerial_;
    const SecretStore::Status status =
        remove ? co_await secrets_->remove(key) : co_await secrets_->write(key, value.toString());
    if (opened != openSerial_) {
        co_return true; // the stores were closed meanwhile
    }
    if (status == SecretStore::Status::NoBackend) {
        keychainAvailable_ = false;
        if (!keychainWarned_) {
            keychainWarned_ = true;
            qCWarning(lcStorage) << "no credential storage available: secrets are kept for this run only";
        }
        co_return true;
    }
    if (status != SecretStore::Status::Ok) {
        if (!secretWriteWarned_) {
            secretWriteWarned_ = true;
            qCWarning(lcStorage).noquote()
                << "the credential storage refused to keep" << key << "- it holds for this run only";
        }
        // write and delete_ drop this result, so a refused secret is not an error for them;
        // storeQuickLoginJson tests it and turns it into an exception.
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> AppStorage::write(QString key, QVariant value) {
    AppStorage* self = instance();
    if (!self->initialised_) {
        throw StorageError("storage write before init");
    }
    if (isSecret(key)) {
        co_await self->writeSecret(key, value);
        co_return;
    }
    const Box box = getBox(key);
    // The right side is evaluated first, so an unsupported type throws before the key is created.
    // Nothing on this path waits: the file is written by the time the call returns, even for a
    // caller such as read that does not await it.
    self->store(box).values[key.toStdString()] = toJson(value);
    self->persist(box);
}

QCoro::Task<void> AppStorage::delete_(QString key) {
    AppStorage* self = instance();
    if (!self->initialised_) {
        throw StorageError("storage write before init");
    }
    if (isSecret(key)) {
        co_await self->writeSecret(key, QVariant());
        co_return;
    }
    const Box box = getBox(key);
    self->store(box).values.erase(key.toStdString());
    self->persist(box);
}

QCoro::Task<void> AppStorage::resetUserStorage() {
    AppStorage* self = instance();
    if (!self->initialised_) {
        throw StorageError("storage write before init");
    }
    Store& s = self->store(Box::User);
    s.values = ordered_json::object();
    self->persist(Box::User);
    for (const QString& key : secretKeys()) {
        // Skips app_quickuser_list, which belongs to App, so the remembered accounts survive a
        // reset.
        if (getBox(key) == Box::User) {
            co_await self->writeSecret(key, QVariant());
        }
    }
}

void AppStorage::setQuickLoginJson(const QString& json) {
    if (json == quickLoginJson_) {
        return;
    }
    quickLoginJson_ = json;
    Q_EMIT quickLoginJsonChanged();
    if (initialised_) {
        write(QStringLiteral("app_quickuser_list"), json); // started, not awaited
    }
}

QCoro::Task<void> AppStorage::storeQuickLoginJson(QString json) {
    AppStorage* self = instance();
    const QString key = QStringLiteral("app_quickuser_list");
    if (!self->initialised_ || !isSecret(key)) {
        co_await write(key, json);
    } else {
        // Taken before writeSecret, which changes the memory copy at once; afterwards the old text
        // could not be read back. With "A" stored and "B" refused, "A" is put back; with nothing
        // stored, the key is removed.
        const std::optional<QString> before = readString(key);
        if (!co_await self->writeSecret(key, json)) {
            // What the credential storage refused is not kept here either, so whoever shows the list
            // shows what the next start will find.
            if (self->initialised_) {
                Store& s = self->store(getBox(key));
                if (before)
                    s.secrets.insert(key, *before);
                else
                    s.secrets.remove(key);
            }
            throw StorageError("the credential storage refused the remembered accounts");
        }
    }
    // Reached after writeSecret or write has returned without failure, unlike setQuickLoginJson,
    // which changes the property first and saves afterwards.
    if (json != self->quickLoginJson_) {
        self->quickLoginJson_ = json;
        Q_EMIT self->quickLoginJsonChanged();
    }
}

// Has nothing to flush, since persist runs with each plain change. The stores are closed before
// the lock is freed, so another instance cannot take the folder while they are still open here.
void AppStorage::shutdown() {
    AppStorage* self = instance();
    self->initialised_ = false;
    ++self->openSerial_;
    self->app_.reset();
    self->user_.reset();
    self->secrets_.reset();
    self->quickLoginJson_.clear();
    self->lock_.reset();
    self->lockPath_.clear();
}
