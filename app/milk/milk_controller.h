#pragma once

#include "farm_controller.h"

#include <QtQml/qqmlregistration.h>

// The milk pages' controller; its state and loads arrive with milk recording.
class MilkController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
public:
    explicit MilkController(FarmSession& session, QObject* parent = nullptr)
        : FarmController(session, parent) {}
};
