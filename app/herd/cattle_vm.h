#pragma once

#include "farm_controller.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The dashboard model and holder of herd-level state. Its figures and loads arrive with the herd
// overview; re-initialising after a sign-in is already part of its contract.
class CattleVM : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
public:
    explicit CattleVM(FarmSession& session, QObject* parent = nullptr) : FarmController(session, parent) {}

    QCoro::Task<void> reInit();
};
