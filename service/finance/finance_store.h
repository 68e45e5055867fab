#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// The first day a finance item may carry (the last is two years after the farm's today). Milk records,
// whose sales are booked here, keep to it too.
inline QDate firstBookDay() {
    return QDate(2000, 1, 1);
}

// Amounts are whole hundredths of the farm's currency, here and in the table.
struct FinanceSums {
    qint64 gelir = 0;  // income with a payment day in the range
    qint64 alacak = 0; // its unpaid part
    qint64 gider = 0;
    qint64 borc = 0;
};

struct FinRow {
    qint64 id = 0;
    QString type;
    qint64 cents = 0;
    QString cat;
    QString notes;
    QString gdate;
    QString pdate;
    QString method;
    int paid = 1;
};

// What an item is stored with; the service has already decided its paid state.
struct NewFinItem {
    qint64 cents = 0;
    QString cat;
    QString notes;
    QDate gdate;
    QDate pdate;
    QString method;
    int paid = 1;
};

struct FinEdit {
    qint64 id = 0;
    qint64 cents = 0;
    QString cat;
    QString notes;
    QDate gdate;
    QDate pdate;
    int paid = 1;
};

// How often one category text (trimmed) is used in one book.
struct CategoryUse {
    QString type;
    QString cat;
    qint64 uses = 0;
};

class FinanceStore {
public:
    explicit FinanceStore(Database& db) : m_db(db) {}

    // Both books' totals over the payment days `first` to `last`, both included.
    FinanceSums sumsBetween(qint64 farm, QDate first, QDate last);
    // The items of one book over the same days, by payment day, then id.
    std::vector<FinRow> itemsBetween(qint64 farm, const QString& type, QDate first, QDate last);
    // Every category of the farm but the milk-sale keys.
    std::vector<CategoryUse> categoryUses(qint64 farm);

    // A plan number no item of the farm carries yet.
    qint64 nextPlan(qint64 farm);
    qint64 add(qint64 farm, const QString& type, const NewFinItem& item, std::optional<qint64> plan,
               const QString& createdAt);
    // False when the farm has no such item.
    bool edit(qint64 farm, const FinEdit& item);
    bool remove(qint64 farm, qint64 id);
    // Records the payment of an open item; false when the item is paid already (or not the farm's).
    bool pay(qint64 farm, qint64 id, QDate paidOn);
    struct PayState {
        QDate day; // the item's own date (`gdate`)
        bool paid = false;
    };
    // When the farm has the item.
    std::optional<PayState> payState(qint64 farm, qint64 id);

    // The income a whole-dairy record's sale books, in hundredths: kind 'r' retail, 'w' wholesale. A positive
    // amount creates or changes the linked cash item; 0 removes it. A changed item takes `notes` only while
    // it still carries `formerNotes`, what the record wrote before, so notes written in finance stay.
    void setMilkIncome(qint64 farm, qint64 milkId, char kind, qint64 cents, const QString& notes,
                       const QString& formerNotes, QDate day);
    void removeMilkIncomes(qint64 farm, qint64 milkId);

private:
    Database& m_db;
};

} // namespace velbrook::service
