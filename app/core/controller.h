#pragma once

#include <QObject>

// Base of every controller kept in the registry: the registry runs onInit when the controller is
// put (or first created, for lazy ones) and onClose when it is removed.
class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr) : QObject(parent) {}
    ~Controller() override = default;

    virtual void onInit() {}
    virtual void onClose() {}
};
