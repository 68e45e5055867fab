#pragma once

#include <QTranslator>

class Localization;

// Lets qsTr() in QML (and QCoreApplication::translate) read the key-to-text tables of a Localization.
// A key that no table holds answers a null string, so Qt shows the key itself.
class TableTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit TableTranslator(const Localization& localization, QObject* parent = nullptr);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    const Localization& m_localization;
};
