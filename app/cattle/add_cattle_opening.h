#pragma once

#include "add_cattle_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One opening of the batch grid: registers a new AddCattleController (which runs its init step) when the
// grid is created, and removes it from the registry, which runs its close step, when the grid goes away.
class AddCattleOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AddCattleController* controller READ controller CONSTANT)
public:
    explicit AddCattleOpening(QObject* parent = nullptr);
    ~AddCattleOpening() override;

    AddCattleController* controller() const { return controller_; }

private:
    QPointer<AddCattleController> controller_;
};
