#pragma once

#include "account_records.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The rights editor's copy of a member's nine rights. A change right is offered only while its see right is
// on, and turning a see right off turns its change rights off; the member itself is not touched until the
// edited copy is saved.
class RightsDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool hr READ hr WRITE setHr NOTIFY changed)
    Q_PROPERTY(bool hw READ hw WRITE setHw NOTIFY changed)
    Q_PROPERTY(bool hmw READ hmw WRITE setHmw NOTIFY changed)
    Q_PROPERTY(bool mr READ mr WRITE setMr NOTIFY changed)
    Q_PROPERTY(bool mw READ mw WRITE setMw NOTIFY changed)
    Q_PROPERTY(bool fr READ fr WRITE setFr NOTIFY changed)
    Q_PROPERTY(bool fw READ fw WRITE setFw NOTIFY changed)
    Q_PROPERTY(bool ras READ ras WRITE setRas NOTIFY changed)
    Q_PROPERTY(bool set READ set WRITE setSet NOTIFY changed)

public:
    using QObject::QObject;

    Q_INVOKABLE void load(const SyncUser& member);
    // The member with the edited rights.
    Q_INVOKABLE SyncUser edited() const { return draft_; }

    QString email() const { return draft_.email; }
    bool hr() const { return draft_.hr; }
    bool hw() const { return draft_.hw; }
    bool hmw() const { return draft_.hmw; }
    bool mr() const { return draft_.mr; }
    bool mw() const { return draft_.mw; }
    bool fr() const { return draft_.fr; }
    bool fw() const { return draft_.fw; }
    bool ras() const { return draft_.ras; }
    bool set() const { return draft_.set; }

    void setHr(bool on);
    void setHw(bool on) { change(draft_.hw, on && draft_.hr); }
    void setHmw(bool on) { change(draft_.hmw, on && draft_.hr); }
    void setMr(bool on);
    void setMw(bool on) { change(draft_.mw, on && draft_.mr); }
    void setFr(bool on);
    void setFw(bool on) { change(draft_.fw, on && draft_.fr); }
    void setRas(bool on) { change(draft_.ras, on); }
    void setSet(bool on) { change(draft_.set, on); }

Q_SIGNALS:
    void changed();

private:
    void change(bool& right, bool on);

    SyncUser draft_;
};
