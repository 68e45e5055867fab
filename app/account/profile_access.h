#pragma once

#include "profile_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// How the profile page reaches its controller: the registered one, or a new one that it registers (not
// permanently) so that members and rules survive between visits until sign-out or a change of farm.
class ProfileAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProfileController* controller READ controller NOTIFY controllerChanged)
public:
    explicit ProfileAccess(QObject* parent = nullptr);

    ProfileController* controller() const { return controller_; }

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<ProfileController> controller_;
};
