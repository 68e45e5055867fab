#pragma once

#include "farm_controller.h"
#include "sire_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

class VelbrookUser;

// The farm's catalogue sires and the herd's bulls, and which of the two the views show. Both lists load
// once per controller, when it is registered.
class SireListController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("found or made by SireListAccess")
    Q_PROPERTY(int sireSource READ sireSource NOTIFY sireSourceChanged)
    Q_PROPERTY(QList<SireBull> catalogSires READ catalogSires NOTIFY catalogSiresChanged)
    Q_PROPERTY(QList<SireBull> herdBulls READ herdBulls NOTIFY herdBullsChanged)
    Q_PROPERTY(QList<SireBull> shownSires READ shownSires NOTIFY shownSiresChanged)

public:
    explicit SireListController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    int sireSource() const { return SireSource::code(source_); }
    const QList<SireBull>& catalogSires() const { return catalogSires_; }
    const QList<SireBull>& herdBulls() const { return herdBulls_; }
    // The list of the chosen source.
    const QList<SireBull>& shownSires() const {
        return source_ == SireSource::herd ? herdBulls_ : catalogSires_;
    }

    // 0 catalogue, 1 herd.
    Q_INVOKABLE void setSireSource(int source);
    // The text a picked sire leaves in a form: the name, ", " and the ear tag, or the ear tag alone.
    Q_INVOKABLE static QString pickText(const SireBull& sire);
    // The birth date in the user's short form; "" when it is not a date.
    Q_INVOKABLE static QString birthText(const QString& birth);
    // The address of the sire's first photo (a herd bull's from the animal photos), "" for none.
    Q_INVOKABLE QString photoUrl(const SireBull& sire) const;

    // Each loads only while its list is empty.
    QCoro::Task<void> getSireList();
    QCoro::Task<void> getBullList();

Q_SIGNALS:
    void sireSourceChanged();
    void catalogSiresChanged();
    void herdBullsChanged();
    void shownSiresChanged();

private:
    const VelbrookUser& user() const;

    SireSource::Value source_ = SireSource::catalog;
    QList<SireBull> catalogSires_;
    QList<SireBull> herdBulls_;
};
