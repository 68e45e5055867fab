#pragma once

#include "farm_controller.h"
#include "milk_records.h"
#include "milk_requests.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One milking as typed in the entry dialog; every quantity is the text as typed.
struct MilkEntryRowData {
    int key = 0; // a counter of the opening: rows made in the same millisecond stay apart
    QDate date;
    MilkTime::Value milkTime = MilkTime::morning;
    QString milked;
    QString calves = QStringLiteral("0");
    QString unused = QStringLiteral("0");
    QString retail = QStringLiteral("0");
    QString cows;
    QString wholesale = QStringLiteral("0.0");
    QString milkedMark;
    QString cowsMark;
    QString calvesMark;
    QString unusedMark;
    QString retailMark;
    QString rowMark;

    // Works the wholesale out again from what is typed; unreadable text counts 0.
    void computeWholesale();
    // Marks every field; true when each reads and the wholesale is not below 0.
    bool validate();
    TotalMilk toTotalMilk(double retailPrice, double wholesalePrice) const;
};

// The rows of the dialog as a list model, one role per field.
class MilkEntryRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddDairyMilkController")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        DateRole,
        MilkTimeRole,
        MilkedRole,
        CalvesRole,
        UnusedRole,
        RetailRole,
        CowsRole,
        WholesaleRole,
        MilkedMarkRole,
        CowsMarkRole,
        CalvesMarkRole,
        UnusedMarkRole,
        RetailMarkRole,
        RowMarkRole,
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<MilkEntryRowData>& rows() const { return rows_; }
    void append(MilkEntryRowData row);
    void removeAt(int position);
    // Changes a row in place and tells the views.
    template <class Change> void change(int position, Change change) {
        change(rows_[position]);
        Q_EMIT dataChanged(index(position), index(position));
    }

Q_SIGNALS:
    void countChanged();

private:
    QList<MilkEntryRowData> rows_;
};

// One opening of the whole-dairy entry dialog: the rows, their totals and incomes, the prices and income
// switches stored between openings, the message line, and the save through the milk controller.
class AddDairyMilkController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by AddDairyMilkOpening")
    Q_PROPERTY(MilkEntryRows* entryRows READ entryRows CONSTANT)
    Q_PROPERTY(QString saveMessage READ saveMessage NOTIFY saveMessageChanged)
    Q_PROPERTY(bool addRetailIncome READ addRetailIncome NOTIFY incomeChanged)
    Q_PROPERTY(bool addWholesaleIncome READ addWholesaleIncome NOTIFY incomeChanged)
    Q_PROPERTY(double retailPrice READ retailPrice NOTIFY incomeChanged)
    Q_PROPERTY(double wholesalePrice READ wholesalePrice NOTIFY incomeChanged)
    Q_PROPERTY(QString retailPriceText READ retailPriceText NOTIFY pricesRead)
    Q_PROPERTY(QString wholesalePriceText READ wholesalePriceText NOTIFY pricesRead)
    // Why a typed price was not taken (the previous one stays); empty while the typed one is in force.
    Q_PROPERTY(QString retailPriceMark READ retailPriceMark NOTIFY incomeChanged)
    Q_PROPERTY(QString wholesalePriceMark READ wholesalePriceMark NOTIFY incomeChanged)
    Q_PROPERTY(double totalRetail READ totalRetail NOTIFY totalsChanged)
    Q_PROPERTY(double totalWholesale READ totalWholesale NOTIFY totalsChanged)
    Q_PROPERTY(QString retailIncomeText READ retailIncomeText NOTIFY totalsChanged)
    Q_PROPERTY(QString wholesaleIncomeText READ wholesaleIncomeText NOTIFY totalsChanged)
    Q_PROPERTY(bool hasPrefill READ hasPrefill CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(int milkingCowCount READ milkingCowCount CONSTANT)
    Q_PROPERTY(QString currency READ currency CONSTANT)

public:
    // The fields of a row that QML edits, by name.
    enum Field { milked, calves, unused, retail, cows };
    Q_ENUM(Field)

    static const QString kRetailPriceKey;
    static const QString kWholesalePriceKey;
    static const QString kRetailIncomeKey;
    static const QString kWholesaleIncomeKey;

    AddDairyMilkController(FarmSession& session, std::optional<ManyBireyMilk> prefill,
                           QObject* parent = nullptr);

    void onInit() override;

    MilkEntryRows* entryRows() { return &rows_; }
    const QList<MilkEntryRowData>& rows() const { return rows_.rows(); }
    const QString& saveMessage() const { return saveMessage_; }
    bool addRetailIncome() const { return addRetailIncome_; }
    bool addWholesaleIncome() const { return addWholesaleIncome_; }
    void setAddRetailIncome(bool on);
    void setAddWholesaleIncome(bool on);
    // The sale box's switch: turns the retail or the wholesale income on or off.
    Q_INVOKABLE void toggleIncome(bool retail) {
        retail ? setAddRetailIncome(!addRetailIncome_) : setAddWholesaleIncome(!addWholesaleIncome_);
    }
    double retailPrice() const { return retailPrice_; }
    double wholesalePrice() const { return wholesalePrice_; }
    QString retailPriceText() const;
    QString retailPriceMark() const;
    QString wholesalePriceMark() const;
    QString wholesalePriceText() const;
    double totalRetail() const { return totalRetail_; }
    double totalWholesale() const { return totalWholesale_; }
    QString retailIncomeText() const;
    QString wholesaleIncomeText() const;
    bool hasPrefill() const { return prefill_.has_value(); }
    bool saving() const { return saving_; }
    int milkingCowCount() const { return milkingCowCount_; }
    // The farm's currency code, as the dialog writes it.
    static QString currency();

    Q_INVOKABLE void addRow();
    void addNewRowWithValues();
    Q_INVOKABLE void removeRow(int position);
    Q_INVOKABLE void setField(int position, int field, const QString& text);
    Q_INVOKABLE void setDate(int position, const QDate& date);
    Q_INVOKABLE void setMilkTime(int position, int time);
    // A text that reads as a number becomes the price; any other leaves it.
    Q_INVOKABLE void setRetailPriceText(const QString& text);
    Q_INVOKABLE void setWholesalePriceText(const QString& text);
    Q_INVOKABLE void clearError();
    void recalculateTotals();
    // Checks, sends and stores; true when the service took the list and the dialog may close.
    QCoro::Task<bool> saveAllEntries();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void saveMessageChanged();
    void incomeChanged();
    void pricesRead();
    void totalsChanged();
    void savingChanged();
    void rowAdded();
    void closeApproved();

private:
    MilkEntryRowData newRow();
    void setSaveMessage(const QString& message);
    void storeValues() const;

    std::optional<ManyBireyMilk> prefill_;
    MilkEntryRows rows_;
    int nextKey_ = 1;
    QString saveMessage_;
    bool addRetailIncome_ = false;
    bool addWholesaleIncome_ = false;
    double retailPrice_ = 0;
    double wholesalePrice_ = 0;
    bool retailPriceUnread_ = false;
    bool wholesalePriceUnread_ = false;
    double totalRetail_ = 0;
    double totalWholesale_ = 0;
    bool saving_ = false;
    // A save lost its answer: the next one looks for what it sent before sending again.
    bool answerLost_ = false;
    int milkingCowCount_ = 0;
};

// One opening of the dialog: registers a new AddDairyMilkController for the prefill it was given (a
// per-cow batch's {mdate, period, milk, sagmal}, or none) once QML has set it, and removes the controller,
// which runs its close step, when the dialog goes away.
class AddDairyMilkOpening : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant prefill READ prefill WRITE setPrefill)
    Q_PROPERTY(AddDairyMilkController* controller READ controller NOTIFY controllerChanged)
public:
    explicit AddDairyMilkOpening(QObject* parent = nullptr);
    ~AddDairyMilkOpening() override;

    // A saved batch, or one written in QML as {mdate, period, milk, sagmal}; none for anything else.
    static std::optional<ManyBireyMilk> batchOf(const QVariant& value);

    QVariant prefill() const { return prefill_; }
    void setPrefill(const QVariant& prefill) { prefill_ = prefill; }
    AddDairyMilkController* controller() const { return controller_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void controllerChanged();

private:
    QVariant prefill_;
    QPointer<AddDairyMilkController> controller_;
};
