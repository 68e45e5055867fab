#include "drawn.h"

#include "theme_support.h"

#include <QFont>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRectF>
#include <functional>

namespace {

// Half a pixel of slack for the rounding of positions and text widths.
constexpr qreal slack = 0.5;

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText");
}

// A text of words, not a glyph of the icon font (a badge over an icon is meant to lie on it).
bool isWords(const QQuickItem* item) {
    return isText(item) && item->property("font").value<QFont>().family() != ThemeSupport::iconFamily();
}

// What the window must hold whole: texts, pictures and controls (shadows and effects may reach out).
bool mustBeInside(const QQuickItem* item) {
    return isText(item) || item->inherits("QQuickImageBase") || item->inherits("QQuickControl")
           || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

QString describe(const QQuickItem* item) {
    QString name = item->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(item->metaObject()->className());
    if (isText(item))
        name += QLatin1String(" \"") + item->property("text").toString() + QLatin1Char('"');
    return name;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Calls `visit` with each drawn item under `root` that shows some of itself, and the part of the window
// its ancestors' clips and scrolling views leave it (null without one). A hidden or transparent item is
// skipped with what lies under it, and so is a clipping item that its ancestors' clips hide.
void walk(QQuickItem* root, const std::function<void(QQuickItem*, const QRectF&)>& visit) {
    const std::function<void(QQuickItem*, const QRectF&)> step = [&](QQuickItem* item, const QRectF& clip) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF shown = clip.isNull() ? inScene : inScene.intersected(clip);
        if (!shown.isEmpty())
            visit(item, clip);
        QRectF inner = clip;
        // What a list scrolls out of its view is out of sight, whether or not the list clips.
        if (item->clip() || item->inherits("QQuickFlickable")) {
            if (shown.isEmpty())
                return;
            inner = shown;
        }
        for (QQuickItem* child : item->childItems())
            step(child, inner);
    };
    if (root)
        step(root, QRectF());
}

// The rectangle in the scene that a text's letters take.
QRectF lettersOf(const QQuickItem* text) {
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    const int hAlign = text->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    qreal x = text->property("leftPadding").toReal();
    qreal y = text->property("topPadding").toReal();
    const qreal roomW = text->width() - x - text->property("rightPadding").toReal();
    const qreal roomH = text->height() - y - text->property("bottomPadding").toReal();
    if (hAlign & Qt::AlignRight)
        x += roomW - w;
    else if (hAlign & Qt::AlignHCenter)
        x += (roomW - w) / 2;
    if (vAlign & Qt::AlignBottom)
        y += roomH - h;
    else if (vAlign & Qt::AlignVCenter)
        y += (roomH - h) / 2;
    return text->mapRectToScene(QRectF(x, y, w, h));
}

} // namespace

QStringList Drawn::cutTexts(QQuickItem* item) const {
    QStringList cut;
    walk(item, [&](QQuickItem* i, const QRectF&) {
        if (!isWords(i) || i->property("text").toString().isEmpty())
            return;
        // The letters as laid out: wider than the room when a line does not fit (or a word, when the text
        // wraps); a text that shrinks its font to fit is measured after shrinking.
        const qreal room = i->width() - i->property("leftPadding").toReal() - i->property("rightPadding").toReal();
        const qreal drawn = i->property("contentWidth").toReal();
        if (i->property("truncated").toBool())
            cut << describe(i) + QLatin1String(" is elided");
        else if (drawn > room + slack)
            cut << describe(i) + QStringLiteral(" draws %1 px in %2").arg(drawn).arg(room);
    });
    return cut;
}

QStringList Drawn::outsideWindow(QQuickItem* item) const {
    QStringList outside;
    if (!item || !item->window())
        return {QStringLiteral("no window")};
    const QRectF window(0, 0, item->window()->width(), item->window()->height());
    walk(item, [&](QQuickItem* i, const QRectF& clip) {
        if (!mustBeInside(i) || i->width() <= 0 || i->height() <= 0)
            return;
        QRectF shown = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        if (!clip.isNull())
            shown = shown.intersected(clip);
        if (shown.isEmpty())
            return;
        if (shown.left() < -slack || shown.top() < -slack || shown.right() > window.right() + slack
            || shown.bottom() > window.bottom() + slack)
            outside << describe(i) + QLatin1String(" at ") + rectText(shown);
    });
    return outside;
}

QStringList Drawn::overlappingTexts(QQuickItem* item) const {
    struct Letters {
        QQuickItem* text;
        QRectF rect;
        const QQuickItem* view;
    };
    const auto viewOf = [](const QQuickItem* i) {
        for (const QQuickItem* p = i->parentItem(); p; p = p->parentItem())
            if (p->inherits("QQuickFlickable"))
                return p;
        return static_cast<const QQuickItem*>(nullptr);
    };
    QList<Letters> texts;
    walk(item, [&](QQuickItem* i, const QRectF& clip) {
        if (!isWords(i) || i->property("text").toString().trimmed().isEmpty())
            return;
        QRectF rect = lettersOf(i);
        if (!clip.isNull())
            rect = rect.intersected(clip);
        if (!rect.isEmpty())
            texts.append({i, rect, viewOf(i)});
    });
    QStringList overlapping;
    for (qsizetype a = 0; a < texts.size(); ++a)
        for (qsizetype b = a + 1; b < texts.size(); ++b) {
            // The same words a pixel aside are their shadow; what scrolls under a floating button or a
            // pinned heading scrolls out from under it.
            if (texts[a].text->property("text") == texts[b].text->property("text") || texts[a].view != texts[b].view)
                continue;
            const QRectF both = texts[a].rect.intersected(texts[b].rect);
            if (both.width() > 1 && both.height() > 1)
                overlapping << describe(texts[a].text) + QLatin1String(" on ") + describe(texts[b].text) + QLatin1String(" at ")
                                   + rectText(both);
        }
    return overlapping;
}

QStringList Drawn::faults(QQuickItem* item) const {
    return cutTexts(item) + outsideWindow(item) + overlappingTexts(item);
}

void Drawn::registerType() {
    qmlRegisterSingletonType<Drawn>("VelbrookTest", 1, 0, "Drawn",
                                    [](QQmlEngine*, QJSEngine*) { return new Drawn; });
}
