#pragma once

#include "secret_store.h"

#include <QCoro/QCoroTask>
#include <QLockFile>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The local key-value storage: "app_storage" and "user_storage", one JSON file each in the working
// directory. A key beginning with "user_" lives in the user store (cleared at sign-out), every other
// key in the app store. Values keep their JSON type (text, integer, real, boolean, null). Secrets
// never reach the files: they live in the credential storage and are read into memory at init, so
// that `read` stays synchronous.
class AppStorage : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        QString quickLoginJson READ quickLoginJson WRITE setQuickLoginJson NOTIFY quickLoginJsonChanged)

public:
    enum class Box { App, User };

    static AppStorage* instance();

    // Takes the lock beside the stores in `dir`; false when another running instance holds it.
    static bool lock(const QString& dir);
    // Opens both stores in the working directory (or `dir`) and starts the remembered-accounts writer.
    static QCoro::Task<void> init(QString dir = {});
    // init run to completion on a local event loop (start-up, tests); the failure text, or empty.
    static QString initAndWait(const QString& dir);
    static bool isInitialised();

    // The stored value, `defaultValue` when absent; a null value with a default takes the default.
    // An invalid QVariant stands for "none".
    static QVariant read(const QString& key, const QVariant& defaultValue = {});
    static std::optional<QString> readString(const QString& key, std::optional<QString> defaultValue = {});
    static std::optional<qint64> readInt(const QString& key, std::optional<qint64> defaultValue = {});
    static std::optional<double> readDouble(const QString& key, std::optional<double> defaultValue = {});
    static std::optional<bool> readBool(const QString& key, std::optional<bool> defaultValue = {});

    static QCoro::Task<void> write(QString key, QVariant value); // coroutines take their arguments by value
    static QCoro::Task<void> delete_(QString key);
    static QCoro::Task<void> resetUserStorage();

    static Box getBox(const QString& key);
    static bool isSecret(const QString& key);
    static QString storeFileName(Box box);

    QString quickLoginJson() const { return quickLoginJson_; }
    void setQuickLoginJson(const QString& json);
    // The same change, awaited: the text changes only once the storage has taken it, and a failure
    // (a StorageError), a refusal of the credential storage included, leaves it as it was.
    static QCoro::Task<void> storeQuickLoginJson(QString json);

    // Closes the stores and releases the lock, so that a test can open another directory.
    static void shutdown();

Q_SIGNALS:
    void quickLoginJsonChanged();

private:
    explicit AppStorage(QObject* parent = nullptr);
    ~AppStorage() override;

    struct Store;
    Store& store(Box box);
    void persist(Box box);
    // False when the credential storage refused the value (kept in memory for this run only); true when it
    // took it, or when there is no credential storage and secrets live in memory anyway.
    QCoro::Task<bool> writeSecret(QString key, QVariant value);
    QCoro::Task<void> openSecrets();

    bool initialised_ = false;
    bool keychainWarned_ = false;
    bool secretWriteWarned_ = false;
    bool keychainAvailable_ = true;
    QString dir_;
    QString quickLoginJson_;
    std::unique_ptr<Store> app_;
    std::unique_ptr<Store> user_;
    std::unique_ptr<SecretStore> secrets_;
    std::unique_ptr<QLockFile> lock_;
    QString lockPath_;
    quint64 openSerial_ = 0; // changes whenever the stores are opened or closed
};
