#pragma once

#include "fin_controller.h"
#include "fin_enums.h"
#include "gadget_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The list pane's own state, created with the pane: the payment filter and the direction. Its rows are the
// controller's items filtered and sorted, rebuilt whenever either side changes.
class FinListItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FinController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int paidFilter READ paidFilterValue WRITE choosePaid NOTIFY paidFilterChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY ascendingChanged)
    // FinItem rows.
    Q_PROPERTY(GadgetListModel* rows READ rowsModel CONSTANT)

public:
    explicit FinListItems(QObject* parent = nullptr);

    FinController* controller() const { return controller_; }
    void setController(FinController* controller);
    FinPaidStat::Value paidFilter() const { return paidFilter_; }
    int paidFilterValue() const { return int(paidFilter_); }
    bool ascending() const { return ascending_; }
    GadgetListModel* rowsModel() { return &rows_; }
    const QList<FinItem>& rows() const { return rows_.items(); }

    // A box of the payment bar tapped: another filter replaces the one shown.
    Q_INVOKABLE void choosePaid(int filter);
    // A heading tapped: the sorted column flips the direction, another takes over keeping it.
    Q_INVOKABLE void tapColumn(int column);

Q_SIGNALS:
    void controllerChanged();
    void paidFilterChanged();
    void ascendingChanged();

private:
    void rebuild();

    QPointer<FinController> controller_;
    FinPaidStat::Value paidFilter_ = FinPaidStat::all;
    bool ascending_ = true;
    RecordListModel<FinItem> rows_;
};
