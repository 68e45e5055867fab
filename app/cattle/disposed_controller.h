#pragma once

#include "archive_records.h"
#include "event_records.h"
#include "farm_controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>
#include <vector>

class Registry;

// The disposed-animals archive of one year (this year or one of the three before), grouped by reason, the
// animal chosen in it with its events, and the two actions on it: deleting it for good and taking it back
// into the herd. It belongs to the signed-in account's farm: sign-out and a farm change drop it.
class DisposedController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lives in the registry")
    Q_PROPERTY(int thisYear READ thisYear CONSTANT)
    Q_PROPERTY(int selectedYear READ selectedYear NOTIFY selectedYearChanged)
    Q_PROPERTY(bool hasSelectedGrup READ hasSelectedGrup NOTIFY selectedGrupChanged)
    Q_PROPERTY(QString selectedGrup READ selectedGrupText NOTIFY selectedGrupChanged)
    Q_PROPERTY(bool hasSelectedDisCow READ hasSelectedDisCow NOTIFY selectedDisCowChanged)
    Q_PROPERTY(DisposedCow selectedDisCow READ selectedDisCowOrNone NOTIFY selectedDisCowChanged)
    Q_PROPERTY(QList<DisposedCow> shownDisCows READ shownDisCows NOTIFY shownDisCowsChanged)
    Q_PROPERTY(QList<CowEvent> disEvents READ disEvents NOTIFY disEventsChanged)
    // The reason groups in order of first appearance: {name, count} each.
    Q_PROPERTY(QVariantList disGrups READ disGrupList NOTIFY disGrupsChanged)
    Q_PROPERTY(int total READ total NOTIFY disGrupsChanged)
    // Restoring and deleting for good are offered only with the herd write right.
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY canWriteChanged)
    // The animals whose restore or delete for good is on its way.
    Q_PROPERTY(QVariantList writing READ writingIds NOTIFY writingChanged)

public:
    using Group = std::pair<QString, QList<DisposedCow>>;
    static constexpr int kYearsBack = 3;
    static constexpr int kSummaryDelayMs = 1200;

    explicit DisposedController(FarmSession& session, QObject* parent = nullptr);

    // The registration the composition root makes, and the fresh one a disposal asks for so that the
    // archive is loaded again at its next showing.
    static void registerIn(Registry& registry, FarmSession& session);
    static void renewRegistered();

    void onInit() override;

    int thisYear() const { return thisYear_; }
    int selectedYear() const { return selectedYear_; }
    bool hasSelectedGrup() const { return selectedGrup_.has_value(); }
    QString selectedGrupText() const { return selectedGrup_.value_or(QString()); }
    const std::optional<QString>& selectedGrup() const { return selectedGrup_; }
    bool hasSelectedDisCow() const { return selectedDisCow_.has_value(); }
    DisposedCow selectedDisCowOrNone() const { return selectedDisCow_.value_or(DisposedCow{}); }
    const std::optional<DisposedCow>& selectedDisCow() const { return selectedDisCow_; }
    const QList<DisposedCow>& disCows() const { return disCows_; }
    const QList<DisposedCow>& shownDisCows() const { return shownDisCows_; }
    const QList<CowEvent>& disEvents() const { return disEvents_; }
    const std::vector<Group>& disGrups() const { return disGrups_; }
    QVariantList disGrupList() const;
    int total() const { return int(disCows_.size()); }
    bool canWrite() const;

    QCoro::Task<void> getDisposedList();
    Q_INVOKABLE void increaseYear();
    Q_INVOKABLE void decreaseYear();
    void listToMap();
    void selectDisGrup(std::optional<QString> group);
    Q_INVOKABLE void selectGrup(const QString& group) { selectDisGrup(group); }
    Q_INVOKABLE void selectAllGrups() { selectDisGrup(std::nullopt); }
    Q_INVOKABLE void selectDisCow(const DisposedCow& cow);
    QCoro::Task<void> getDisposedEvents();
    // True once the service has done it; a refusal changes nothing and reports its text. While one of
    // them is on its way for an animal, another for it is refused at once, silently.
    QCoro::Task<bool> deleteDisCow(qint64 hid, bool milk);
    QCoro::Task<bool> cowBackToDairy(qint64 hid);
    Q_INVOKABLE void deleteForGood(qint64 hid, bool milk) { deleteDisCow(hid, milk); }
    Q_INVOKABLE void restore(qint64 hid) { cowBackToDairy(hid); }
    Q_INVOKABLE bool isWriting(qint64 hid) const { return writing_.contains(hid); }
    QVariantList writingIds() const;

    // The address of an archived animal's photograph.
    Q_INVOKABLE QString photoAddress(const QString& fileName) const;

    // The years the stepper reaches: this year − 3 to this year.
    static std::pair<int, int> yearBounds(int thisYear) { return {thisYear - kYearsBack, thisYear}; }

Q_SIGNALS:
    void selectedYearChanged();
    void selectedGrupChanged();
    void selectedDisCowChanged();
    void shownDisCowsChanged();
    void disEventsChanged();
    void disGrupsChanged();
    void canWriteChanged();
    void writingChanged();
    void writeFailed(const QString& error);

private:
    void stepYear(int step);
    void setSelectedDisCow(std::optional<DisposedCow> cow);
    QCoro::Task<bool> archiveWrite(bool back, qint64 hid, bool milk);

    const int thisYear_;
    int selectedYear_;
    std::optional<QString> selectedGrup_;
    std::optional<DisposedCow> selectedDisCow_;
    QList<DisposedCow> disCows_;
    QList<DisposedCow> shownDisCows_;
    QList<CowEvent> disEvents_;
    std::vector<Group> disGrups_;
    QSet<qint64> writing_;
    // Each load of the list and of the events carries its number; a reply of an older one is dropped.
    quint64 listLoads_ = 0;
    quint64 eventLoads_ = 0;
    // Counts the stored restores and deletes: a list asked for before one of them is asked again.
    quint64 writesStored_ = 0;
};
