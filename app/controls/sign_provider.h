#pragma once

#include <QQuickImageProvider>

// Draws a short text of colour glyphs ("image://signs/🕗") once as a picture the size the view asks for,
// so that a list showing the same sign on every row does not lay out its glyph row by row (a colour
// glyph is read and scaled again at each layout). The picture cache keeps each sign and size once.
// Drawing runs off the GUI thread.
class SignProvider : public QQuickImageProvider {
public:
    static constexpr const char* id = "signs";

    SignProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
