#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Makes a chosen picture ready for upload: a picture wider than 1000 pixels once turned upright is turned,
// scaled to 1000 wide and written as a JPEG (quality 90) beside the other temporary files; a narrower one
// is uploaded as chosen. The open-file dialog itself is the ImagePicker control's.
class AppImagePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int maxWidth = 1000;
    static constexpr int jpegQuality = 90;

    explicit AppImagePicker(QObject* parent = nullptr) : QObject(parent) {}

    // The file to upload for the picked file, or none when it is not a readable picture.
    static std::optional<QString> prepare(const QString& path);
    // "resized_<name without extension>.jpg" in the temporary directory, replacing one of that name.
    static std::optional<QString> writeToTempFile(const QByteArray& jpeg, const QString& pickedPath);

    // For QML: the path to upload for a picked file address, "" for none.
    Q_INVOKABLE QString prepareUpload(const QUrl& picked) const;
};
