#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

// Keeps every console line a test writes (after the previous handler has printed it), so a test can
// check what reached the console, e.g. that no secret did.
namespace ConsoleCapture {

inline QStringList& messages() {
    static QStringList lines;
    return lines;
}

inline QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    messages().append(text);
    if (previous())
        previous()(type, context, text);
}

// Installs the capture and turns on the app's own debug categories.
inline void install() {
    previous() = qInstallMessageHandler(handle);
    QLoggingCategory::setFilterRules(QStringLiteral("velbrook.*=true"));
}

} // namespace ConsoleCapture
