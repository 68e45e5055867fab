/*
 * Keeps the pane's rows in step with the controller's items, sort column and category filter, and
 * with its own payment filter and direction. Any change on either side ends in rebuild(), which
 * computes the whole list anew.
 */
#include "fin_list_items.h"

#include "controller_binding.h"
#include "fin_rules.h"

FinListItems::FinListItems(QObject* parent) : QObject(parent), rows_(this) {}

void FinListItems::setController(FinController* controller) {
    if (!rebindController(this, controller_, controller, [this](FinController* next) {
            connect(next, &FinController::finListChanged, this, &FinListItems::rebuild);
            connect(next, &FinController::sortColumnChanged, this, &FinListItems::rebuild);
            connect(next, &FinController::categoryFilterChanged, this, &FinListItems::rebuild);
        }))
        return;
    Q_EMIT controllerChanged();
    rebuild();
}

void FinListItems::choosePaid(int filter) {
    if (filter < FinPaidStat::all || filter > FinPaidStat::notpaid || filter == paidFilter_)
        return;
    paidFilter_ = FinPaidStat::Value(filter);
    Q_EMIT paidFilterChanged();
    rebuild();
}

void FinListItems::tapColumn(int column) {
    // The heading for none can't be tapped, so sorting is never switched off from here.
    if (!controller_ || column <= FinSortColumn::none || column > FinSortColumn::amount)
        return;
    if (column != controller_->sortColumnValue()) {
        // No rebuild here: it comes through the connected sortColumnChanged.
        controller_->setSortColumn(column);
        return;
    }
    ascending_ = !ascending_;
    Q_EMIT ascendingChanged();
    rebuild();
}

void FinListItems::rebuild() {
    // The QPointer also reads null once the controller is destroyed.
    if (!controller_) {
        rows_.clear();
        return;
    }
    rows_.setItems(FinRules::shownList(controller_->finItems(), paidFilter_, controller_->categoryFilter(),
                                       controller_->sortColumn(), ascending_));
}
