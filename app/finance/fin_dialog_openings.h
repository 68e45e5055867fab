#pragma once

#include "add_fin_controller.h"
#include "edit_fin_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One opening of the finance entry dialog: registers a new AddFinController (which takes the page's book)
// when the dialog's content is created, and removes it from the registry when the content goes away.
class AddFinOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AddFinController* controller READ controller CONSTANT)
public:
    explicit AddFinOpening(QObject* parent = nullptr);
    ~AddFinOpening() override;

    AddFinController* controller() const { return controller_; }

private:
    QPointer<AddFinController> controller_;
};

// The same for the edit dialog's EditFinController; the dialog fills it with initValues.
class EditFinOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EditFinController* controller READ controller CONSTANT)
public:
    explicit EditFinOpening(QObject* parent = nullptr);
    ~EditFinOpening() override;

    EditFinController* controller() const { return controller_; }

private:
    QPointer<EditFinController> controller_;
};
