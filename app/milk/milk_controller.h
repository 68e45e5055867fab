#pragma once

#include "controller.h"

// The milk pages' controller; its state and loads arrive with milk recording.
class MilkController : public Controller {
    Q_OBJECT
public:
    explicit MilkController(QObject* parent = nullptr) : Controller(parent) {}
};
