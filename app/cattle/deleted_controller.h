#pragma once

#include "archive_records.h"
#include "farm_controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The animals deleted within the last days, which the service can still restore. It belongs to the dialog
// that shows them (see DeletedScope): each opening loads the list afresh.
class DeletedController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by DeletedScope")
    Q_PROPERTY(QList<DeletedCow> deletedCows READ deletedCows NOTIFY deletedCowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The restore button's call is offered only with the herd write right.
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY canRestoreChanged)
    // The animals whose restore is on its way.
    Q_PROPERTY(QVariantList restoring READ restoring NOTIFY restoringChanged)

public:
    static constexpr int kSummaryDelayMs = 1200;

    explicit DeletedController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    const QList<DeletedCow>& deletedCows() const { return deletedCows_; }
    bool busy() const { return busy_; }
    bool canRestore() const;

    QCoro::Task<void> getDeletedList();
    QVariantList restoring() const;
    // True once the service took the animal back; a refusal leaves the row and reports its text. While
    // an animal's restore is on its way a second one is refused at once, silently.
    QCoro::Task<bool> undoDeletedCow(qint64 hid);
    Q_INVOKABLE void restore(qint64 hid) { undoDeletedCow(hid); }

Q_SIGNALS:
    void deletedCowsChanged();
    void busyChanged();
    void canRestoreChanged();
    void restoringChanged();
    // A refused restore, its text translated.
    void writeFailed(const QString& error);

private:
    void setBusy(bool busy);

    QList<DeletedCow> deletedCows_;
    QSet<qint64> restoring_;
    bool busy_ = false;
    quint64 loads_ = 0;
};

// Registers a new DeletedController while it lives: the dialog of the deleted animals holds one, so the
// controller comes with the dialog's first build and goes when the dialog closes.
class DeletedScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeletedController* controller READ controller CONSTANT)

public:
    explicit DeletedScope(QObject* parent = nullptr);
    ~DeletedScope() override;

    DeletedController* controller() const { return controller_; }

private:
    QPointer<DeletedController> controller_;
};
