#pragma once

// The archive family: animals that left the herd (DisposedCow, with the reasons DisSebep) and the
// animals deleted within the last days, which can still be restored (DeletedCow).

#include "cow_list_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// Why an animal left the herd. Its key travels as "sebep" and is its label's translation key.
namespace DisSebep {
Q_NAMESPACE
QML_ELEMENT

enum Value { died, sold, culled, lost, other };
Q_ENUM_NS(Value)

QList<Value> all();
QString key(Value value); // "dis_" followed by the name
QString label(Value value);

} // namespace DisSebep

// An animal that left the herd. Its reason stays the key text as it came, known to DisSebep or not.
class DisposedCow {
    Q_GADGET
    QML_VALUE_TYPE(disposedCow)
    Q_PROPERTY(int gender READ genderCode)
    Q_PROPERTY(QString birth READ birthText)
    Q_PROPERTY(QString breed READ breedText)
    Q_PROPERTY(QString ddate READ ddateText)
    Q_PROPERTY(QString dam READ damText)
    Q_PROPERTY(QString sire READ sireText)
    Q_PROPERTY(QString notes READ notesText)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, kupe);
    Gender::Value gender = Gender::female;
    std::optional<QString> birth;
    std::optional<QString> breed;
    VELBROOK_PROPERTY(QString, sebep) = QStringLiteral("dis_other");
    std::optional<QString> ddate; // the disposal date
    std::optional<QString> dam;
    std::optional<QString> sire;
    std::optional<QString> notes;
    VELBROOK_PROPERTY(QString, img); // the photograph's file name, "" for none

    int genderCode() const { return Gender::code(gender); }
    QString birthText() const { return birth.value_or(QString()); }
    QString breedText() const { return breed.value_or(QString()); }
    QString ddateText() const { return ddate.value_or(QString()); }
    QString damText() const { return dam.value_or(QString()); }
    QString sireText() const { return sire.value_or(QString()); }
    QString notesText() const { return notes.value_or(QString()); }

    // A female more than 26 calendar months old at her disposal (or now, without a readable date).
    Q_INVOKABLE bool ifInek() const;
    // The class icon by age at the disposal: calf, weaner, young bull, heifer or cow.
    Q_INVOKABLE QString getSnfIcon() const;

    static std::optional<DisposedCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const DisposedCow&) const = default;

private:
    QDateTime endDate() const;
};
BOOST_DESCRIBE_STRUCT(DisposedCow, (),
                      (hid, name, kupe, gender, birth, breed, sebep, ddate, dam, sire, notes, img))
template <> inline constexpr auto jsonRules<DisposedCow> = std::tuple{required(&DisposedCow::hid)};

// A deleted animal that can still be restored.
class DeletedCow {
    Q_GADGET
    QML_VALUE_TYPE(deletedCow)
    Q_PROPERTY(QString kupe READ kupeText)
    Q_PROPERTY(QString name READ nameText)
    Q_PROPERTY(QString date READ dateText)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0; // what the undo call sends
    std::optional<QString> kupe;
    std::optional<QString> name;
    std::optional<QString> date; // the deletion's date and time

    QString kupeText() const { return kupe.value_or(QString()); }
    QString nameText() const { return name.value_or(QString()); }
    QString dateText() const { return date.value_or(QString()); }

    static std::optional<DeletedCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const DeletedCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(DeletedCow, (), (hid, kupe, name, date))
template <> inline constexpr auto jsonRules<DeletedCow> = std::tuple{required(&DeletedCow::hid)};
