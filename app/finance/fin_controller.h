#pragma once

#include "farm_controller.h"

#include <QtQml/qqmlregistration.h>

// The finance page's controller; its state and loads arrive with finance.
class FinController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
public:
    explicit FinController(FarmSession& session, QObject* parent = nullptr)
        : FarmController(session, parent) {}
};
