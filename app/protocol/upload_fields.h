#pragma once

// The form of a photo upload, apart from the client so that request records can build one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include <variant>

// A picked file in an upload form: sent with its content, as image/jpg, under its base name.
struct UploadFile {
    QString path;
};
// One value of an upload form: null (left out), a text, an integer (sent in decimal), a file, or bytes
// (sent as the file "uploaded_image.jpg"). Pass texts as QString: a bare literal is ambiguous.
using UploadValue = std::variant<std::monostate, QString, qint64, UploadFile, QByteArray>;
using UploadFields = QList<std::pair<QString, UploadValue>>;
