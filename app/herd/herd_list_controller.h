#pragma once

#include "farm_controller.h"
#include "herd_records.h"
#include "rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CattleVM;

// The herd-group page: which group is selected, its animals and the animals in no group, and the moves
// between them. The groups themselves and their member counts are CattleVM's; a stored move changes the
// count of the groups it touched there in place. The selection is kept by group id, so it always shows
// CattleVM's current record of the group, also after a dashboard reload.
class HerdListController : public FarmController {
    Q_OBJECT
    Q_MOC_INCLUDE("cattle_vm.h")
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedHerdChanged)
    Q_PROPERTY(HerdItem selectedHerd READ selectedHerd NOTIFY selectedHerdChanged)
    Q_PROPERTY(QList<HerdCow> herdMembers READ herdMembers NOTIFY herdMembersChanged)
    Q_PROPERTY(QList<HerdCow> unassignedCows READ unassignedCows NOTIFY unassignedCowsChanged)
    Q_PROPERTY(bool unassignedLoading READ unassignedLoading NOTIFY unassignedLoadingChanged)
    // Ids of the animals whose move is under way; their buttons do nothing meanwhile.
    Q_PROPERTY(QVariantList moving READ moving NOTIFY movingChanged)
    // Ids of the groups whose delete is under way; their buttons do nothing meanwhile.
    Q_PROPERTY(QVariantList deleting READ deleting NOTIFY deletingChanged)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY canWriteChanged)

public:
    HerdListController(FarmSession& session, CattleVM& cattleVM, QObject* parent = nullptr);

    bool hasSelection() const { return selectedId_ != 0; }
    // CattleVM's record of the selected group; the last one seen when the list no longer has it.
    HerdItem selectedHerd() const;
    const QList<HerdCow>& herdMembers() const { return members_; }
    const QList<HerdCow>& unassignedCows() const { return unassigned_; }
    bool unassignedLoading() const { return unassignedLoads_ > 0; }
    QVariantList moving() const;
    Q_INVOKABLE bool isMoving(qint64 animalId) const { return moving_.contains(animalId); }
    // The signed-in account may change the herd's records.
    bool canWrite() const;
    // The address of an animal's photo under the signed-in farm; empty for none or an unusable name.
    Q_INVOKABLE QString photoUrl(const QString& fileName) const;

    // Selects the group and loads its animals; the group already selected is left as it is.
    Q_INVOKABLE void selectHerd(const HerdItem& group);
    QCoro::Task<void> getHerdCowList(HerdItem group);
    // The animals in no group, asked afresh at every call (the free-animal dialog opens).
    Q_INVOKABLE void loadUnassigned() { getNoHerdCowList(); }
    QCoro::Task<void> getNoHerdCowList();

    // Moves into the selected group, or out of it; the lists and counts change once the service stored it.
    Q_INVOKABLE void moveIn(const HerdCow& cow) { addtoHerd(cow); }
    Q_INVOKABLE void moveOut(const HerdCow& cow) { removeFromHerd(cow); }
    QCoro::Task<bool> addtoHerd(HerdCow cow);
    QCoro::Task<bool> removeFromHerd(HerdCow cow);
    // Tells the service the animal's new group (0: none); true when it stored it.
    QCoro::Task<bool> updateCowHerd(qint64 animalId, qint64 groupId);

    // Deletes the selected group; on success the selection is cleared and its animals are free again. A
    // group whose delete is under way takes no second one.
    Q_INVOKABLE void deleteSelected();
    QCoro::Task<bool> deleteHerdItem(HerdItem group);
    QVariantList deleting() const;
    Q_INVOKABLE bool isDeleting(qint64 groupId) const { return deleting_.contains(groupId); }

Q_SIGNALS:
    void selectedHerdChanged();
    void herdMembersChanged();
    void unassignedCowsChanged();
    void unassignedLoadingChanged();
    void movingChanged();
    void deletingChanged();
    void canWriteChanged();

private:
    QCoro::Task<bool> move(HerdCow cow, qint64 groupId);
    void applyMove(HerdCow cow, qint64 groupId);
    void followHerds();
    // Shows a refused write's error.
    void report(const QString& error) const;

    CattleVM& vm_;
    qint64 selectedId_ = 0;
    HerdItem selected_;
    QList<HerdCow> members_;
    QList<HerdCow> unassigned_;
    QSet<qint64> moving_;
    QSet<qint64> deleting_;
    // Stamps of the latest member and free-animal loads; moves stored since a load was sent make its
    // reply stale, so it is asked again.
    quint64 membersStamp_ = 0;
    quint64 unassignedStamp_ = 0;
    quint64 movesStored_ = 0;
    int unassignedLoads_ = 0;
};
