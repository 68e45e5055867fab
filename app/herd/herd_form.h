#pragma once

#include "herd_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CattleVM;

// The state of the group add and edit dialog. It edits a copy of the group, so nothing changes on screen
// before the service stored it; `saved` tells the dialog that it may close, and a refused save keeps the
// dialog open with the error.
class HerdForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("cattle_vm.h")
    Q_PROPERTY(CattleVM* cattleVM READ cattleVM WRITE setCattleVM NOTIFY cattleVMChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QString name READ name NOTIFY recordChanged)
    Q_PROPERTY(int color READ color NOTIFY recordChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Adding and changing groups is offered only with the herd-write right.
    Q_PROPERTY(bool allowed READ allowed NOTIFY allowedChanged)

public:
    explicit HerdForm(QObject* parent = nullptr);

    static QString emptyNameError();

    CattleVM* cattleVM() const { return vm_; }
    void setCattleVM(CattleVM* vm);
    bool isNew() const { return record_.id < 1; }
    QString title() const;
    QString name() const { return record_.name; }
    int color() const { return record_.color; }
    QString errorText() const { return errorText_; }
    bool saving() const { return saving_; }
    bool allowed() const;
    const HerdItem& record() const { return record_; }

    // Starts on a copy of `group`, or on a new, empty group.
    Q_INVOKABLE void edit(const HerdItem& group);
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void setName(const QString& name);
    // A palette key from 1 to 24.
    Q_INVOKABLE void setColor(int key);
    // Saves through CattleVM; a name of blanks is refused before anything is sent.
    Q_INVOKABLE void save() { submit(); }
    QCoro::Task<bool> submit();

Q_SIGNALS:
    void cattleVMChanged();
    void recordChanged();
    void errorTextChanged();
    void savingChanged();
    void allowedChanged();
    void saved();

private:
    void setError(const QString& text);
    void setSaving(bool saving);

    QPointer<CattleVM> vm_;
    HerdItem record_;
    QString errorText_;
    bool saving_ = false;
};
