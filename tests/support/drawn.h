#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>

// What a screenshot stands for, measured on the drawn items under one item (QML singleton `Drawn` of
// module VelbrookTest in every Qt Quick test). Each check returns what is wrong, one line each, so that a
// test compares it with [] and its failure names the culprits. Only what is drawn counts: hidden or
// transparent items, and the parts that an ancestor's clip cuts away (a list's rows out of sight), are
// left out.
class Drawn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The texts drawn shorter than they are, or over their box's edge: elided, or a line (a word, when
    // they wrap) wider than their box.
    Q_INVOKABLE QStringList cutTexts(QQuickItem* item) const;
    // The texts, pictures and controls that reach out of their window.
    Q_INVOKABLE QStringList outsideWindow(QQuickItem* item) const;
    // The texts whose letters lie on those of another text of the same scrolling view (icon glyphs left
    // out).
    Q_INVOKABLE QStringList overlappingTexts(QQuickItem* item) const;
    // All three.
    Q_INVOKABLE QStringList faults(QQuickItem* item) const;

    static void registerType();
};
