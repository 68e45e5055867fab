#pragma once

#include "farm_controller.h"
#include "rasyon_list_model.h"
#include "ration_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QMap>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class VelbrookUser;

// What giving an animal a saved ration needs, and the assignment itself: the farm's saved rations with
// the animals on each, the feed catalogue that names their feed lines (kept in the local store for a few
// days per language) and the farm's feed stock (kept for the day). Requests name the account signed in
// when they are made; the controller is dropped at sign-out and at a change of farm.
class RasyonCtrl : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(RasyonListModel* rasyonList READ rasyonList CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool updating READ isUpdating NOTIFY updatingChanged)
    Q_PROPERTY(int feedCount READ feedCount NOTIFY feedListChanged)

public:
    // Local-store keys besides the two texts of FeedListModel and StokListModel.
    static QString feedDayKey() { return QStringLiteral("app_feed_list_day"); }
    static QString feedLanguageKey() { return QStringLiteral("app_feed_list_lang"); }
    static QString stockDayKey() { return QStringLiteral("user_stoklist_day"); }
    // The farm the kept stock belongs to: a change of farm keeps the user store.
    static QString stockFarmKey() { return QStringLiteral("user_stoklist_farm"); }

    struct Outcome {
        bool stored = false;
        QString error; // translated; empty when stored
    };

    explicit RasyonCtrl(FarmSession& session, QObject* parent = nullptr);

    RasyonListModel* rasyonList() { return &rasyonList_; }
    const QList<YemItem>& feedList() const { return feedList_; }
    int feedCount() const { return int(feedList_.size()); }
    const QMap<qint64, double>& stokMap() const { return stokMap_; }
    bool isLoading() const { return pending_ > 0; }
    bool isUpdating() const { return updating_ > 0; }

    // Starts the stock and the catalogue loads side by side; the saved rations follow the catalogue.
    void onInit() override;
    QCoro::Task<void> getFeedList();
    QCoro::Task<void> refreshFeedList(QDate today, QString language);
    QCoro::Task<void> getRasyonList();
    QCoro::Task<void> getStockList();
    QCoro::Task<void> refreshStokList(QDate today);

    // Puts the animal on the chosen ration (0: on none). Only when the service stored it does one animal
    // move from the present ration's count to the chosen one's.
    QCoro::Task<Outcome> updateCowRasyon(qint64 animal, qint64 present, qint64 chosen);
    // The same for a view: reports through assignFinished.
    Q_INVOKABLE void assign(qint64 animal, qint64 present, qint64 chosen);

    // How the ration suits an animal of `kilo` kg whose ration type is `rasType` (a RasyonSelectable value).
    Q_INVOKABLE int verdict(qint64 rationId, int kilo, int rasType) const;
    // The ration's feed lines that the catalogue names: [{id, name, amount}] in the ration's order.
    Q_INVOKABLE QVariantList feedLines(qint64 rationId) const;
    // The ration as an animal's card shows it (a CowRasyon), null for none or an unknown id.
    Q_INVOKABLE QVariant cowRasyonOf(qint64 rationId) const;

Q_SIGNALS:
    void loadingChanged();
    void updatingChanged();
    void feedListChanged();
    void stokMapChanged();
    // `rasyon` is the chosen CowRasyon (null for none) when stored; `error` the translated refusal otherwise.
    void assignFinished(qint64 animal, bool stored, QVariant rasyon, QString error);

private:
    const VelbrookUser& user() const;
    void setStock(const StokListModel& stock);
    void beginLoad();
    void endLoad();

    RasyonListModel rasyonList_;
    QList<YemItem> feedList_;
    QString feedLanguage_; // the language of feedList_
    QMap<qint64, double> stokMap_;
    int pending_ = 0;
    bool started_ = false; // onInit has run
    int updating_ = 0;
    quint64 listStamp_ = 0;
};
