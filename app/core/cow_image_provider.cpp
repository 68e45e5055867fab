#include "cow_image_provider.h"

#include "cow_images_cache.h"

#include <QCoro/QCoroTask>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

namespace {

class CowImageResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }
    QString errorString() const override { return error_; }

    void finish(const std::optional<QString>& path, const QSize& requestedSize, qreal radius) {
        if (!path) {
            error_ = QStringLiteral("photo not available");
        } else {
            QImageReader reader(*path);
            reader.setAutoTransform(true);
            image_ = reader.read();
            if (image_.isNull())
                error_ = reader.errorString();
            else if (requestedSize.isValid() && !requestedSize.isEmpty())
                image_ = cover(image_, requestedSize, radius);
        }
        emit finished();
    }

    // Scaled to cover the size, the overflow cut off evenly, the corners rounded.
    static QImage cover(const QImage& image, const QSize& size, qreal radius) {
        const QSize scaled = image.size().scaled(size, Qt::KeepAspectRatioByExpanding);
        const QImage big = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
            painter.setClipPath(clip);
        }
        painter.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
                          big);
        painter.end();
        return out;
    }

private:
    QImage image_;
    QString error_;
};

QCoro::Task<> load(QPointer<CowImagesCache> cache, QUrl url, QSize requestedSize, qreal radius,
                   CowImageResponse* response) {
    if (!cache) {
        response->finish(std::nullopt, requestedSize, radius);
        co_return;
    }
    const std::optional<QString> path = co_await cache->file(url);
    response->finish(path, requestedSize, radius);
}

} // namespace

CowImageProvider::CowImageProvider(CowImagesCache* cache) : cache_(cache) {}

QQuickImageResponse* CowImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto* response = new CowImageResponse;
    // Made on the reader's thread, which deletes it later once told it finished. Moved to the cache's
    // thread, where it finishes, it is deleted there, never while its finished() is still going out.
    response->moveToThread(cache_->thread());
    // "<percent-encoded address>" or "<percent-encoded address>?r=<corner radius in pixels>".
    const qsizetype query = id.lastIndexOf(QLatin1String("?r="));
    const qreal radius = query < 0 ? 0 : id.mid(query + 3).toDouble();
    const QUrl url(QUrl::fromPercentEncoding((query < 0 ? id : id.left(query)).toUtf8()));
    // Called on the loader's thread; the cache and its network live on the cache's thread.
    QPointer<CowImagesCache> cache(cache_);
    QMetaObject::invokeMethod(
        cache_,
        [cache, url, requestedSize, radius, response] { load(cache, url, requestedSize, radius, response); },
        Qt::QueuedConnection);
    return response;
}
