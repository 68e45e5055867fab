#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The new-code dialog's state: the code the service issued, or the error key in its place, and whether
// the code is saved. Each opening of the dialog starts anew; a reply that comes after the dialog closed (or
// after it opened again) is dropped.
class EntryCodeFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool saved READ saved NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    using QObject::QObject;

    QString code() const { return code_; }
    QString error() const { return error_; }
    bool saved() const { return saved_; }
    bool saving() const { return saving_; }

    // Forgets everything and asks for a new code (the dialog opens).
    Q_INVOKABLE void fetch();
    // Saves the shown code; a refusal changes nothing and the button can be pressed again.
    Q_INVOKABLE void save();
    // The dialog closed: replies still on their way are dropped.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runFetch(quint64 stamp);
    QCoro::Task<void> runSave(quint64 stamp, QString code);

    quint64 stamp_ = 0;
    QString code_;
    QString error_;
    bool saved_ = false;
    bool saving_ = false;
};
