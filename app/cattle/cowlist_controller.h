#pragma once

#include "controller.h"

// The cattle list's controller; its state and loads arrive with the cattle registry.
class CowListController : public Controller {
    Q_OBJECT
public:
    explicit CowListController(QObject* parent = nullptr) : Controller(parent) {}
};
