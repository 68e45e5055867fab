/*
 * Passes each call on to the scripted server it owns, which does the relaying, holding and
 * counting, with endpoint names as UTF-8.
 */
#include "held_line.h"

HeldLine::HeldLine(const QUrl& service, QObject* parent) : QObject(parent) {
    line_.relayTo(service);
}

void HeldLine::holdAnswersTo(const QString& endpoint) {
    line_.loseAnswersTo(endpoint.toUtf8(), ScriptedServer::Reply::Kind::Held);
}

void HeldLine::releaseAnswersTo(const QString& endpoint) {
    // Holding ends first, so that an answer arriving after the release is not kept.
    line_.keepAnswersTo(endpoint.toUtf8());
    line_.releaseHeld();
}

int HeldLine::requestsTo(const QString& endpoint) const {
    return int(line_.bodiesTo(endpoint.toUtf8()).size());
}
