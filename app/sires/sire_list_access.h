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

    // Made from C++, the first read finds or makes the controller; made by QML, the component's
    // completion does, once `keep` and `active` are set.
    SireListController* controller() {
        if (!fromQml_)
            acquire();
        return controller_;
    }

    void classBegin() override { fromQml_ = true; }
    void componentComplete() override { acquire(); }

Q_SIGNALS:
    void controllerChanged();

private:
    void acquire();

    QPointer<SireListController> controller_;
    bool fromQml_ = false;
    bool acquired_ = false;
    bool keep_ = false;
    bool active_ = true;
    bool owned_ = false;
};
