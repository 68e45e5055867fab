#pragma once

#include <QQuickAsyncImageProvider>

class CowImagesCache;

// "image://cowimages/<percent-encoded address>[?r=<radius>]": pictures of the farm service through the
// photo cache, cut to cover the requested size with rounded corners.
class CowImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr auto id = "cowimages";

    explicit CowImageProvider(CowImagesCache* cache);
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    CowImagesCache* cache_;
};
