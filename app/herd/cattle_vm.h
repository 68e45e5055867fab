#pragma once

#include "controller.h"

#include <QCoro/QCoroTask>

// The dashboard model and holder of herd-level state. Its figures and loads arrive with the herd
// overview; re-initialising after a sign-in is already part of its contract.
class CattleVM : public Controller {
    Q_OBJECT
public:
    explicit CattleVM(QObject* parent = nullptr) : Controller(parent) {}

    QCoro::Task<void> reInit();
};
