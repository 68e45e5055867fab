#pragma once

#include "sire_list_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// How a sire view reaches its controller: the registered one when there is one (the sire page's, so the two
// share the lists and the source), otherwise one of its own, registered while the view lives.
class SireListAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SireListController* controller READ controller CONSTANT)
public:
    explicit SireListAccess(QObject* parent = nullptr);
    ~SireListAccess() override;

    SireListController* controller() const { return controller_; }

private:
    QPointer<SireListController> controller_;
    bool owned_ = false;
};
