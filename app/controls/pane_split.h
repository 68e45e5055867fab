#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The two-pane frame of the main pages: a left pane, an 8-pixel divider and a right pane. The left pane's
// share of the width follows drags within 0.3 to 0.7; its width in pixels is clamped to the page's own
// bounds separately, so past a pixel bound the divider stops while the share keeps following the drag.
class PaneSplit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double kDivider = 8;
    static constexpr double kMinShare = 0.3;
    static constexpr double kMaxShare = 0.7;
    static constexpr double kNarrowWidth = 600;

    // With the narrow rule, 600 pixels or less show the left pane alone.
    Q_INVOKABLE static bool showsRight(double width, bool narrowRule);
    // The left pane's width: the whole width when it stands alone, else width × share within the bounds.
    Q_INVOKABLE static double leftWidth(double width, double share, bool narrowRule, double minLeft,
                                        double maxLeft);
    // The share after a drag of `dx` pixels on the divider.
    Q_INVOKABLE static double draggedShare(double share, double dx, double width);
    // The share stored under `key`, within 0.3 to 0.7; the fallback without a key or a stored number.
    Q_INVOKABLE static double readShare(const QString& key, double fallback);
    // Stores the share under `key`; nothing without a key.
    Q_INVOKABLE static void storeShare(const QString& key, double share);
};
