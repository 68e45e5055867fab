#pragma once

#include "bulk_event_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One opening of bulk event entry: registers a new BulkEventController (which runs its init step) when the
// dialog's content is created, and removes it from the registry when the content goes away.
class BulkEventOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BulkEventController* controller READ controller CONSTANT)
public:
    explicit BulkEventOpening(QObject* parent = nullptr);
    ~BulkEventOpening() override;

    BulkEventController* controller() const { return controller_; }

private:
    QPointer<BulkEventController> controller_;
};
