#pragma once

#include <QQuickImageProvider>

// Renders the app's own pictures ("image://pictures/<name>") at the size the view asks for, covering
// it, so that they stay sharp at every pixel ratio. Options after "?": "tint=RRGGBB" replaces the
// picture's main colour, "r=N" rounds its corners by N pixels. Rendering runs off the GUI thread.
class PictureProvider : public QQuickImageProvider {
public:
    static constexpr const char* id = "pictures";

    PictureProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
