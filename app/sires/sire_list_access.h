#pragma once

#include "sire_list_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// How a sire view reaches its controller: the registered one when there is one (the sire page's, so the two
// share the lists and the source), otherwise one of its own. A picker's own controller is registered while
// the picker lives; the page's (`keep`) stays registered for the account after the page is left.
class SireListAccess : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(SireListController* controller READ controller NOTIFY controllerChanged)
    Q_PROPERTY(bool keep MEMBER keep_)
    // False: the view is handed its controller and this finds none.
    Q_PROPERTY(bool active MEMBER active_)
public:
    explicit SireListAccess(QObject* parent = nullptr);
    ~SireListAccess() override;

    SireListController* controller() const { return controller_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void controllerChanged();

private:
    QPointer<SireListController> controller_;
    bool keep_ = false;
    bool active_ = true;
    bool owned_ = false;
};
