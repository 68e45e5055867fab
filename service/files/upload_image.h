#pragma once

#include "envelope.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace velbrook::service {

class MultipartForm;
struct RequestContext;

namespace uploads {

inline constexpr qsizetype kMaxImageBytes = 10 * 1024 * 1024;
inline constexpr int kMaxSide = 2000;
inline constexpr int kJpegQuality = 90;

// The `img_file` part of a photo upload, checked and re-encoded: svcerr_invalid when there is none,
// svcerr_image when it is larger than 10 MiB or does not decode as JPEG, PNG or WebP (judged by content,
// never by name or declared type). The result is a JPEG (quality 90) with the orientation tag applied,
// no metadata, at most 2000 pixels on its longer side. Throws Refusal.
QByteArray preparedPhoto(const MultipartForm& form);

// The same checks and re-encoding, with the size checked at once and the decoding on a worker thread, so
// a large picture stalls no other call. `store` then runs on the event loop with the JPEG; a picture that
// does not decode answers svcerr_image instead. Throws Refusal for a missing or oversized file.
Reply afterPreparingPhoto(const MultipartForm& form,
                          std::function<Reply(RequestContext& context, const QByteArray& jpeg)> store);

// The decimal id of form field `name` (the uploads send ids as texts); svcerr_invalid otherwise.
qint64 formId(const MultipartForm& form, const char* name);

// A stored photo's name: the 32 lower-case hex digits of a random UUID and ".jpg".
QString generatedPhotoName();

// A photo written under a generated name, first to a hidden temporary file in its folder; commit() moves
// it into place once the database row is committed, and a photo never committed leaves no file behind.
class PendingPhoto {
public:
    // Throws std::runtime_error when the folder or the file cannot be written.
    PendingPhoto(const QString& folder, const QByteArray& jpeg);
    ~PendingPhoto();
    PendingPhoto(const PendingPhoto&) = delete;
    PendingPhoto& operator=(const PendingPhoto&) = delete;

    QString name() const { return m_name; }
    // False when the rename failed (the row then names a missing file, which photo records report).
    bool commit();

private:
    QString m_folder;
    QString m_name;
    QString m_tempPath;
    bool m_committed = false;
};

} // namespace uploads
} // namespace velbrook::service
