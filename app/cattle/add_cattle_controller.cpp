/*
 * Keeps a grid of new animals, checks it, sends it to the service in one call and then leaves only
 * the refused rows in it. An edit copies a row, changes the copy and puts it back through
 * updateCow. save() runs validate(), waits for the reply and lets applyReply() sort the rows
 * before a timer publishes the counts. The focused cell is one row and column pair that must
 * follow every removal of rows. Coroutines check a guarded pointer after each wait, because the
 * controller may be gone by then.
 */
#include "add_cattle_controller.h"

#include "app_controller.h"
#include "cattle_log.h"
#include "cattle_vm.h"
#include "localization.h"
#include "named_timer.h"
#include "new_cow_endpoints.h"
#include "registry.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

QString text(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

// Tags compare as the service compares them.
QString tagKey(const QString& kupe) {
    // " TR-12 " and "tr-12" give the same key, so validate() treats them as one tag.
    return kupe.trimmed().toCaseFolded();
}

} // namespace

const QStringList AddCattleController::kDefaultBreeds{QStringLiteral("Holstein"), QStringLiteral("Simental"),
                                                      QStringLiteral("Montofon"), QStringLiteral("Jersey")};

// The built-in breeds are in place before getBreedList() answers, so there are choices even when
// that call fails.
AddCattleController::AddCattleController(FarmSession& session, QObject* parent)
    : FarmController(session, parent), breeds_(kDefaultBreeds) {}

void AddCattleController::onInit() {
    getBreedList(); // started, not awaited
    addNewCow();
}

const VelbrookUser& AddCattleController::user() const {
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

QVariantList AddCattleController::damList() const {
    QVariantList list;
    for (const DamCow& dam : dams_)
        list.append(QVariantMap{{QStringLiteral("id"), dam.id},
                                {QStringLiteral("kupe"), dam.kupe},
                                {QStringLiteral("name"), dam.name},
                                {QStringLiteral("image"), dam.image}});
    return list;
}

void AddCattleController::setViewOffset(qreal offset) {
    if (offset != viewOffset_) {
        viewOffset_ = offset;
        Q_EMIT viewChanged();
    }
}

void AddCattleController::setViewWidth(qreal width) {
    if (width != viewWidth_) {
        viewWidth_ = width;
        Q_EMIT viewChanged();
    }
}

int AddCattleController::columnWidth(int column) {
    return column >= 0 && column < CellCowRows::kColumns ? kColumnWidths[std::size_t(column)] : 0;
}

int AddCattleController::maxChars(int column) {
    if (column == 4)
        return kBreedChars;
    return column == kNotesColumn ? kNotesChars : kCellChars;
}

void AddCattleController::addNewCow() {
    rows_.append(CellCow{});
    Q_EMIT rowCountChanged();
}

void AddCattleController::deleteCow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    rows_.remove(row);
    // The focus stays with its animal: with row 3 focused, deleting row 1 moves the focus to row
    // 2, while deleting row 3 itself clears it.
    if (focusRow_ == row)
        setFocus(-1, -1);
    else if (focusRow_ > row)
        setFocus(focusRow_ - 1, focusColumn_);
    Q_EMIT rowCountChanged();
}

void AddCattleController::updateCow(int row, const CellCow& cow) {
    rows_.replace(row, cow.copy());
}

void AddCattleController::setField(int row, const QString& field, const QVariant& value) {
    if (row < 0 || row >= rowCount())
        return;
    CellCow cow = rows_.rows()[row].copy();
    const QString text = value.toString();
    if (field == QLatin1String("name")) {
        cow.name = text;
    } else if (field == QLatin1String("kupe")) {
        cow.kupe = text;
        // Typing a tag drops the mark left on the old one, be it missing, repeated or already
        // registered.
        cow.kupeErr.clear();
    } else if (field == QLatin1String("gender")) {
        cow.gender = Gender::fromRawValue(value.toInt());
    } else if (field == QLatin1String("breed")) {
        cow.breed = text;
    } else if (field == QLatin1String("dam")) {
        cow.dam = text;
    } else if (field == QLatin1String("sire")) {
        cow.sire = text;
    } else if (field == QLatin1String("notes")) {
        cow.notes = text;
    } else {
        // An unknown field name leaves before updateCow, so the row is not even rewritten.
        return;
    }
    updateCow(row, cow);
}

void AddCattleController::setBirthDate(int row, const QDate& date) {
    // An invalid date is ignored, so this call cannot clear a birth date that was set earlier.
    if (row < 0 || row >= rowCount() || !date.isValid())
        return;
    CellCow cow = rows_.rows()[row].copy();
    cow.dogum = date;
    cow.dogumErr.clear();
    updateCow(row, cow);
}

QString AddCattleController::sireText(const QString& name, const QString& eartag) {
    return name.isEmpty() ? eartag : name + QStringLiteral(", ") + eartag;
}

QVariant AddCattleController::birthDateOf(int row) const {
    if (row < 0 || row >= rowCount() || !rows_.rows()[row].dogum)
        return {};
    // Handed over as the local start of the day, so that a date shown in local time keeps the same
    // calendar day. A row without a date gives an empty variant.
    return QVariant(rows_.rows()[row].dogum->startOfDay());
}

QString AddCattleController::notesOf(int row) const {
    return row >= 0 && row < rowCount() ? rows_.rows()[row].notes : QString();
}

QString AddCattleController::notesPreview(const QString& notes) {
    if (notes.size() <= kNotesPreviewChars)
        return notes;
    return notes.left(kNotesPreviewChars) + QStringLiteral("...");
}

void AddCattleController::clearData() {
    rows_.reset({});
    setFocus(-1, -1);
    // A cleared grid gets one blank row again, and this call also emits the rowCountChanged that
    // covers the reset.
    addNewCow();
    setErrorMsg({});
    if (isSaved_) {
        isSaved_ = false;
        Q_EMIT isSavedChanged();
    }
}

bool AddCattleController::listIsEmpty() const {
    for (const CellCow& cow : rows_.rows()) {
        if (!cow.name.isEmpty() || !cow.kupe.isEmpty() || !cow.breed.isEmpty() || !cow.dam.isEmpty() ||
            cow.dogum)
            return false;
    }
    return true;
}

void AddCattleController::clearMessage() {
    setErrorMsg({});
}

void AddCattleController::closeResult() {
    if (resultShown_) {
        resultShown_ = false;
        Q_EMIT resultChanged();
    }
}

void AddCattleController::setErrorMsg(const QString& text) {
    if (text != errorMsg_) {
        errorMsg_ = text;
        Q_EMIT errorMsgChanged();
    }
}

void AddCattleController::setSaving(bool saving) {
    if (saving != isSaving_) {
        isSaving_ = saving;
        Q_EMIT isSavingChanged();
    }
}

QCoro::Task<void> AddCattleController::getBreedList() {
    QPointer<AddCattleController> self(this);
    const BasicRequest request{user().farmId(), user().email};
    const std::optional<QStringList> breeds = co_await session().call(Endpoints::breedlist, request);
    if (!self || !breeds)
        co_return;
    // Breeds from the service are added after the built-in ones and replace none of them. The flag
    // keeps it to one signal however many are new, and to none when all were known.
    bool added = false;
    for (const QString& breed : *breeds) {
        if (!breeds_.contains(breed)) {
            breeds_.append(breed);
            added = true;
        }
    }
    if (added)
        Q_EMIT breedsChanged();
}

QCoro::Task<void> AddCattleController::getDamList() {
    // A filled list is not fetched again. After a failure or an empty reply it is still empty, so
    // the next opening of the picker asks once more.
    if (!dams_.isEmpty())
        co_return;
    QPointer<AddCattleController> self(this);
    const BasicRequest request{user().farmId(), user().email};
    std::optional<QList<DamCow>> dams = co_await session().call(Endpoints::damlist1, request);
    if (!self || !dams)
        co_return;
    dams_ = std::move(*dams);
    Q_EMIT damListChanged();
}

void AddCattleController::openDamPicker(int row) {
    // The pointer and the row are parameters, not captures: parameters are copied into the
    // coroutine's frame, whereas captures would die with the temporary lambda at the first
    // suspension. The picker is requested even when the load failed.
    [](QPointer<AddCattleController> self, int row) -> QCoro::Task<void> {
        co_await self->getDamList();
        if (self)
            Q_EMIT self->damPickerRequested(row);
    }(QPointer<AddCattleController>(this), row);
}

QString AddCattleController::damPhotoUrl(const QString& image) const {
    if (image.isEmpty())
        return {};
    const std::optional<QUrl> url = session().api().cowPhotoUrl(user().farmId(), image);
    return url ? url->toString() : QString();
}

int AddCattleController::validate() {
    QSet<QString> seen;
    int errors = 0;
    // The loop works on its own copy of the list, because it replaces rows in the model as it
    // goes.
    const QList<CellCow> rows = rows_.rows();
    for (int i = 0; i < rows.size(); ++i) {
        CellCow cow = rows[i].copy();
        if (!cow.dogum) {
            cow.dogumErr = text("AddCattle_nobirth");
            ++errors;
        }
        // Only later repeats are marked: of "A1" and "a1 ", the second gets the error and the
        // first stays as it is. A row lacking both date and tag counts as two errors.
        const QString key = tagKey(cow.kupe);
        if (key.isEmpty()) {
            cow.kupeErr = text("AddCattle_notag");
            ++errors;
        } else if (seen.contains(key)) {
            cow.kupeErr = text("AddCattle_sametag");
            ++errors;
        } else {
            seen.insert(key);
        }
        rows_.replace(i, cow);
        qCDebug(lcCattle).noquote() << "cow:" << QString::fromStdString(cow.toJson().dump());
    }
    return errors;
}

QCoro::Task<void> AddCattleController::save() {
    if (isSaving_)
        co_return;
    if (rows_.rows().isEmpty()) {
        setErrorMsg(text("AddCattle_emptylist"));
        co_return;
    }
    setErrorMsg({});
    if (validate() > 0) {
        setErrorMsg(text("AddCattle_markederr"));
        co_return;
    }
    setSaving(true);
    QPointer<AddCattleController> self(this);
    // An empty reply says only that the call failed; the capture supplies the key of the message
    // to show for it.
    const FailureCapture failure;
    const RestApi::ErrorHandler onError = failure.handler();
    const AddCowsListRequest request{user().farmId(), user().email, rows_.rows()};
    const std::optional<AddCowListResponse> reply =
        co_await session().call(Endpoints::addcowlist, request, onError);
    // This check comes before setSaving, since every line below uses members.
    if (!self)
        co_return;
    setSaving(false);
    if (!reply) {
        // Refused or failed: the rows stay as they are, and the grid says why.
        setErrorMsg(Localization::instance().translate(failure.key()));
        co_return;
    }
    qCDebug(lcCattle).noquote() << "cow-list-res:" << QString::fromStdString(reply->toJson().dump());
    // close() reads this flag to decide whether the herd summary must be fetched again.
    if (!isSaved_) {
        isSaved_ = true;
        Q_EMIT isSavedChanged();
    }
    applyReply(*reply);
    if (reply->success > 0)
        Q_EMIT animalsAdded(reply->success);
    // The counts are copied out because the reply ends with this coroutine, before the timer
    // fires.
    const int success = reply->success;
    const int failed = reply->failed;
    runLater(this, QStringLiteral("resultTimer"), kResultDelayMs, Qt::CoarseTimer, [this, success, failed] {
        resultSuccess_ = success;
        resultFailed_ = failed;
        resultShown_ = true;
        Q_EMIT resultChanged();
    });
}

// Only rows the service accepted leave: when the refused tags do not name the refused rows one to one,
// every row stays.
void AddCattleController::applyReply(const AddCowListResponse& reply) {
    const QList<CellCow>& rows = rows_.rows();
    // The totals must add up first: five rows with success 3, failed 2 and two tags pass, but the
    // same reply with one tag does not. With no failures the tag loop is skipped, matched stays
    // true and every row leaves.
    bool matched = reply.failed == reply.errtags.size() && reply.success + reply.failed == rows.size();
    QList<bool> kept(rows.size(), false);
    for (const QString& tag : reply.errtags) {
        if (!matched)
            break;
        // Each tag must claim a row of its own. The flag drops to false and rises again only when
        // an unclaimed row has exactly this text, so the same tag listed twice needs two such
        // rows, and a tag without a row ends the search.
        matched = false;
        for (int i = 0; i < rows.size(); ++i) {
            if (!kept[i] && rows[i].kupe == tag) {
                kept[i] = true;
                matched = true;
                break;
            }
        }
    }
    if (!matched) {
        setErrorMsg(text("AddCattle_unmatched"));
        return;
    }
    // Built in full before reset() replaces the rows it is copied from. For rows A, B and C with B
    // refused, only B remains, marked as an existing tag.
    QList<CellCow> remaining;
    for (int i = 0; i < rows.size(); ++i) {
        if (!kept[i])
            continue;
        CellCow cow = rows[i].copy();
        cow.kupeErr = text("AddCattle_tagexists");
        remaining.append(cow);
    }
    rows_.reset(remaining);
    // Fewer rows may remain than before, so a focus past the new end is cleared.
    if (focusRow_ >= rowCount())
        setFocus(-1, -1);
    Q_EMIT rowCountChanged();
}

void AddCattleController::setFocus(int row, int column) {
    if (row != focusRow_ || column != focusColumn_) {
        focusRow_ = row;
        focusColumn_ = column;
        Q_EMIT focusChanged();
    }
}

void AddCattleController::setFocusCell(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= CellCowRows::kColumns)
        setFocus(-1, -1);
    else
        setFocus(row, column);
}

// Returns true only when the focus moved. Right and Tab run on from the notes column to the first
// column of the next row, and Left runs back the same way; in the very last or first cell the
// target stays put and the result is false.
bool AddCattleController::moveFocus(int row, int column, int key) {
    const int count = rowCount();
    int targetRow = row;
    int targetColumn = column;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Tab:
        if (column < kNotesColumn) {
            targetColumn = column + 1;
        } else if (row + 1 < count) {
            targetRow = row + 1;
            targetColumn = 0;
        }
        break;
    case Qt::Key_Left:
        if (column > 0) {
            targetColumn = column - 1;
        } else if (row > 0) {
            targetRow = row - 1;
            targetColumn = kNotesColumn;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (row + 1 < count) {
            targetRow = row + 1;
        } else {
            // Down in the last row goes to that row's first column; Up in the first row does the
            // same there.
            targetRow = count - 1;
            targetColumn = 0;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (row > 0) {
            targetRow = row - 1;
        } else {
            targetRow = 0;
            targetColumn = 0;
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Enter asks for an editor in the date and notes columns only, and returns false there too
        // because the focus stays.
        if (column == kDateColumn)
            Q_EMIT dateRequested(row);
        else if (column == kNotesColumn)
            Q_EMIT notesRequested(row);
        return false;
    default:
        return false;
    }
    // Also covers an empty grid, where Down computes row -1.
    if (targetRow < 0 || targetRow >= count || targetColumn < 0 || targetColumn > kNotesColumn)
        return false;
    if (targetRow == row && targetColumn == column)
        return false;
    setFocus(targetRow, targetColumn);
    ensureVisible(targetColumn);
    return true;
}

// The real left edge and width of the column, from the widths the table uses.
void AddCattleController::ensureVisible(int column) {
    // Until the view has reported its width there is nothing to measure against, so no scroll is
    // requested.
    if (column < 0 || column >= CellCowRows::kColumns || viewWidth_ <= 0)
        return;
    qreal left = 0;
    for (int i = 0; i < column; ++i)
        left += kColumnWidths[std::size_t(i)];
    const qreal width = kColumnWidths[std::size_t(column)];
    constexpr qreal margin = 20;
    // The margin leaves a strip of the neighbouring column in sight. A column from 300 to 400 in a
    // 350 wide view at offset 0 asks for 400 - 350 + 20 = 70; one starting at 100 with the view at
    // 150 asks for 80.
    if (left < viewOffset_)
        Q_EMIT scrollRequested(std::max<qreal>(0, left - margin));
    else if (left + width > viewOffset_ + viewWidth_)
        Q_EMIT scrollRequested(left + width - viewWidth_ + margin);
}

QCoro::Task<void> AddCattleController::close() {
    QPointer<AddCattleController> self(this);
    // After a save the summary is awaited before the page may close, and the controller can
    // disappear during that wait.
    if (isSaved_) {
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            co_await vm->getCattleSummary();
        if (!self)
            co_return;
    }
    if (listIsEmpty())
        discardAndClose();
    else
        Q_EMIT closeConfirmationNeeded();
}

void AddCattleController::discardAndClose() {
    // Clearing also lowers the saved flag, so a later close skips the summary unless another save
    // was answered in between.
    clearData();
    Q_EMIT closeApproved();
}
