#pragma once

#include "controller.h"

// The finance page's controller; its state and loads arrive with finance.
class FinController : public Controller {
    Q_OBJECT
public:
    explicit FinController(QObject* parent = nullptr) : Controller(parent) {}
};
