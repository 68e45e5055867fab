#pragma once

#include "controller.h"
#include "farm_session.h"

// Base of the controllers that call the farm service: they are handed the session by the composition
// root and reach the client only through it.
class FarmController : public Controller {
    Q_OBJECT
public:
    explicit FarmController(FarmSession& session, QObject* parent = nullptr)
        : Controller(parent), session_(session) {}

protected:
    FarmSession& session() const { return session_; }

private:
    FarmSession& session_;
};
