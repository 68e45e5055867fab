#pragma once

#include "farm_controller.h"

#include <QtQml/qqmlregistration.h>

// The cattle list's controller; its state and loads arrive with the cattle registry.
class CowListController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
public:
    explicit CowListController(FarmSession& session, QObject* parent = nullptr)
        : FarmController(session, parent) {}
};
