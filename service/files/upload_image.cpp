/*
 * Turns an uploaded picture into a JPEG of limited size and places it in a photo folder under a
 * generated name. The bytes pass a size check, are decoded, shrunk if needed, freed of
 * transparency and encoded, either directly or as the work step of a deferred reply whose second
 * step stores the result. PendingPhoto then writes a temporary file, which commit renames into
 * place and the destructor removes if that did not happen. A picture that is not accepted raises a
 * Refusal, while encoding and disk errors are runtime errors.
 */
#include "upload_image.h"

#include "error_keys.h"
#include "multipart_form.h"
#include "refusal.h"
#include "request_fields.h"
#include "service_log.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QUuid>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace velbrook::service::uploads {

namespace {

bool acceptedFormat(const QByteArray& format) {
    return format == "jpeg" || format == "png" || format == "webp";
}

QImage decoded(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is taken from the bytes themselves, so neither a file name nor a declared type
    // counts.
    reader.setDecideFormatFromContent(true);
    // Turns the pixels as the picture's stored orientation says, so the size limits apply to the
    // picture as it is seen.
    reader.setAutoTransform(true);
    // Asked before read(), so a format outside the three is refused without decoding its pixels,
    // even if Qt has a plugin for it.
    if (!acceptedFormat(reader.format()))
        throw Refusal(errors::kImage);
    const QImage image = reader.read();
    if (image.isNull())
        throw Refusal(errors::kImage);
    return image;
}

// Transparent pictures go onto white: JPEG has no alpha.
QImage flattened(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and drawing blends transparent areas with what lies
    // beneath, so the white must come first.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

// Returns the form's own bytes, so the reference is valid only while the form lives. A missing
// part counts as a malformed request, an oversized one as a bad image.
const QByteArray& uploadedFile(const MultipartForm& form) {
    const MultipartForm::Part* file = form.part("img_file");
    if (!file)
        throw Refusal(errors::kInvalid);
    if (file->data.size() > kMaxImageBytes)
        throw Refusal(errors::kImage);
    return file->data;
}

QByteArray reencoded(const QByteArray& bytes) {
    QImage image = decoded(bytes);
    // The longer side becomes kMaxSide and the other follows: twice kMaxSide by kMaxSide ends as
    // kMaxSide by half of it. Smaller pictures are not enlarged.
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.hasAlphaChannel() ? flattened(image) : image.convertToFormat(QImage::Format_RGB32);

    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        throw std::runtime_error("JPEG encoding failed: " + writer.errorString().toStdString());
    return jpeg;
}

} // namespace

// A missing field and a text that is not an id get the same refusal.
qint64 formId(const MultipartForm& form, const char* name) {
    const std::optional<QString> text = form.text(name);
    const std::optional<qint64> id = text ? fields::decimalId(*text) : std::nullopt;
    if (!id)
        throw Refusal(errors::kInvalid);
    return *id;
}

QByteArray preparedPhoto(const MultipartForm& form) {
    return reencoded(uploadedFile(form));
}

Reply afterPreparingPhoto(const MultipartForm& form,
                          std::function<Reply(RequestContext& context, const QByteArray& jpeg)> store) {
    struct Outcome {
        QByteArray bytes; // shared with the form, which outlives the work
        QByteArray jpeg;
        std::optional<Refusal> refusal;
        std::exception_ptr fault;
    };
    auto outcome = std::make_shared<Outcome>();
    // Runs at once, so a missing or oversized file is refused before any work is handed on.
    outcome->bytes = uploadedFile(form);
    return Reply::after(
        [outcome] {
            // No exception leaves the work step: it is stored in the outcome, and the second step
            // throws it again where the reply is made.
            try {
                outcome->jpeg = reencoded(outcome->bytes);
            } catch (const Refusal& refusal) {
                outcome->refusal = refusal;
            } catch (...) {
                outcome->fault = std::current_exception(); // rethrown on the event loop, as an internal fault
            }
            // Reached after a failure too; drops this share of the upload before the store step.
            outcome->bytes.clear();
        },
        [outcome, store = std::move(store)](RequestContext& context) {
            if (outcome->refusal)
                throw *outcome->refusal;
            if (outcome->fault)
                std::rethrow_exception(outcome->fault);
            // Reached only when neither failure was set, so the JPEG is complete here.
            return store(context, outcome->jpeg);
        });
}

// Id128 gives 32 hex digits without braces or hyphens, so the name has 36 characters and fits
// isServableName.
QString generatedPhotoName() {
    return QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".jpg");
}

PendingPhoto::PendingPhoto(const QString& folder, const QByteArray& jpeg)
    : m_folder(folder), m_name(generatedPhotoName()) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create a photo folder");
    // A leading dot keeps the temporary file out of the GET folders' name rule.
    m_tempPath = folder + QStringLiteral("/.") + m_name + QStringLiteral(".part");
    QFile file(m_tempPath);
    // NewOnly makes the open fail if the file already exists. The flush brings out write errors
    // here that buffering would otherwise hide until the file is closed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(jpeg) != jpeg.size() ||
        !file.flush()) {
        // The destructor does not run for an object whose constructor throws, so the unfinished
        // file has to be removed here.
        file.remove();
        throw std::runtime_error("cannot write an uploaded photo");
    }
}

PendingPhoto::~PendingPhoto() {
    if (!m_committed)
        QFile::remove(m_tempPath);
}

// Both paths lie in the same folder, and QFile::rename does not overwrite an existing file. On
// false the flag stays unset and the destructor removes the temporary file, so the caller must
// look at the result before recording the name.
bool PendingPhoto::commit() {
    m_committed = QFile::rename(m_tempPath, m_folder + QLatin1Char('/') + m_name);
    if (!m_committed)
        qCWarning(lcSvcMain) << "could not move an uploaded photo into place";
    return m_committed;
}

} // namespace velbrook::service::uploads
