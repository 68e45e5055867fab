#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The section keys of the detail pane as a list model, role "sectionKey": a key added while an animal
// loads adds its own card, and the cards already built stay.
class SectionKeysModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CowDetayCtrl")

public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    explicit SectionKeysModel(QStringList keys, QObject* parent = nullptr)
        : QAbstractListModel(parent), keys_(std::move(keys)) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList& keys() const { return keys_; }
    // Every card is built anew.
    void reset(QStringList keys);
    // Adds the key at the end; false when it is there already.
    bool append(const QString& key);

private:
    QStringList keys_;
};
