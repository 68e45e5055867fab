#pragma once

#include "cell_cow_rows.h"
#include "farm_controller.h"
#include "new_cow_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>

class VelbrookUser;

// The batch grid's state for one opening: the rows, where the keyboard focus is (row and column; the grid's
// cells come and go as the table scrolls, so the focus is kept here and each new cell takes it back), the
// breed suggestions, the dams, the form message and whether a save got an answer. Validates and sends the
// rows, applies the answer, and decides the close.
class AddCattleController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by AddCattleOpening")
    Q_PROPERTY(CellCowRows* rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(QStringList breeds READ breeds NOTIFY breedsChanged)
    Q_PROPERTY(QVariantList damList READ damList NOTIFY damListChanged)
    Q_PROPERTY(QString errorMsg READ errorMsg NOTIFY errorMsgChanged)
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY isSavedChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool resultShown READ resultShown NOTIFY resultChanged)
    Q_PROPERTY(int resultSuccess READ resultSuccess NOTIFY resultChanged)
    Q_PROPERTY(int resultFailed READ resultFailed NOTIFY resultChanged)
    Q_PROPERTY(int focusRow READ focusRow NOTIFY focusChanged)
    Q_PROPERTY(int focusColumn READ focusColumn NOTIFY focusChanged)
    Q_PROPERTY(qreal viewOffset READ viewOffset WRITE setViewOffset NOTIFY viewChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)

public:
    // Columns: 0 name, 1 ear tag, 2 gender, 3 birth date, 4 breed, 5 dam, 6 sire, 7 notes, 8 delete.
    static constexpr int kNotesColumn = 7;
    static constexpr int kDateColumn = 3;
    static constexpr std::array<int, CellCowRows::kColumns> kColumnWidths{230, 230, 150, 170, 260,
                                                                          250, 260, 220, 72};
    // What a text cell takes; the breed column takes what the service stores, and the notes dialog likewise.
    static constexpr int kCellChars = 60;
    static constexpr int kBreedChars = 40;
    static constexpr int kNotesChars = 2000;
    static constexpr int kResultDelayMs = 200;
    static constexpr int kNotesPreviewChars = 20;
    static const QStringList kDefaultBreeds;

    explicit AddCattleController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    CellCowRows* rows() { return &rows_; }
    int rowCount() const { return int(rows_.rows().size()); }
    const QStringList& breeds() const { return breeds_; }
    QVariantList damList() const;
    const QList<DamCow>& dams() const { return dams_; }
    const QString& errorMsg() const { return errorMsg_; }
    bool isSaved() const { return isSaved_; }
    bool isSaving() const { return isSaving_; }
    bool resultShown() const { return resultShown_; }
    int resultSuccess() const { return resultSuccess_; }
    int resultFailed() const { return resultFailed_; }
    int focusRow() const { return focusRow_; }
    int focusColumn() const { return focusColumn_; }
    qreal viewOffset() const { return viewOffset_; }
    qreal viewWidth() const { return viewWidth_; }
    void setViewOffset(qreal offset);
    void setViewWidth(qreal width);

    Q_INVOKABLE static int columnWidth(int column);
    Q_INVOKABLE static int maxChars(int column);

    Q_INVOKABLE void addNewCow();
    Q_INVOKABLE void deleteCow(int row);
    void updateCow(int row, const CellCow& cow);
    // A change of one cell: "name", "kupe" (clears the tag's error), "gender" (0 female, 1 male), "breed",
    // "dam", "sire", "notes".
    Q_INVOKABLE void setField(int row, const QString& field, const QVariant& value);
    // A picked birth date; clears the date's error.
    Q_INVOKABLE void setBirthDate(int row, const QDate& date);
    // The text a picked sire leaves in the sire column.
    Q_INVOKABLE static QString sireText(const QString& name, const QString& eartag);
    // A row's birth date (null without one) and notes, for the picker and the notes dialog.
    Q_INVOKABLE QVariant birthDateOf(int row) const;
    Q_INVOKABLE QString notesOf(int row) const;
    // The notes as their cell shows them: up to 20 characters in full, longer ones cut with "...".
    Q_INVOKABLE static QString notesPreview(const QString& notes);
    Q_INVOKABLE void clearData();
    // No row holds a name, ear tag, birth date, breed or dam.
    Q_INVOKABLE bool listIsEmpty() const;
    Q_INVOKABLE void clearMessage();
    Q_INVOKABLE void closeResult();

    QCoro::Task<void> getBreedList();
    QCoro::Task<void> getDamList();
    // Loads the dams when needed, then asks the grid for the picker of the row.
    Q_INVOKABLE void openDamPicker(int row);
    // The address of a dam's photo, "" for none.
    Q_INVOKABLE QString damPhotoUrl(const QString& image) const;

    // Validates; when every row passes, sends them all and applies the answer.
    QCoro::Task<void> save();
    Q_INVOKABLE void saveAllCows() { save(); }

    // Keyboard movement from a cell; true when the focus moved.
    Q_INVOKABLE bool moveFocus(int row, int column, int key);
    // The cell that has the keyboard focus (a click, a tap); -1 and -1 for none.
    Q_INVOKABLE void setFocusCell(int row, int column);
    // Scrolls sideways, when needed, so that the column is in view.
    Q_INVOKABLE void ensureVisible(int column);

    // The close button: reloads the dashboard after a save, then closes an empty grid or asks first.
    QCoro::Task<void> close();
    Q_INVOKABLE void requestClose() { close(); }
    // The user confirmed leaving unsaved rows.
    Q_INVOKABLE void discardAndClose();

Q_SIGNALS:
    void rowCountChanged();
    void breedsChanged();
    void damListChanged();
    void errorMsgChanged();
    void isSavedChanged();
    void isSavingChanged();
    void resultChanged();
    void focusChanged();
    void viewChanged();
    void dateRequested(int row);
    void notesRequested(int row);
    void damPickerRequested(int row);
    void scrollRequested(qreal offset);
    void closeApproved();
    void closeConfirmationNeeded();
    // A save stored animals: lists that hold loaded animals are out of date.
    void animalsAdded(int count);

private:
    const VelbrookUser& user() const;
    void setErrorMsg(const QString& text);
    void setSaving(bool saving);
    // Marks the rows' errors; the number of errors found.
    int validate();
    void applyReply(const AddCowListResponse& reply);
    void setFocus(int row, int column);

    CellCowRows rows_;
    QStringList breeds_;
    QList<DamCow> dams_;
    QString errorMsg_;
    bool isSaved_ = false;
    bool isSaving_ = false;
    bool resultShown_ = false;
    int resultSuccess_ = 0;
    int resultFailed_ = 0;
    int focusRow_ = -1;
    int focusColumn_ = -1;
    qreal viewOffset_ = 0;
    qreal viewWidth_ = 0;
};
