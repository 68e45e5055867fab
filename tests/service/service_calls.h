#pragma once

#include "service_process.h"

#include <QDateTime>
#include <QtTest>
#include <nlohmann/json.hpp>

// Calls to the running service as the app makes them, for the service tests.
class ServiceCalls {
public:
    using Json = nlohmann::ordered_json;

    explicit ServiceCalls(ServiceProcess& service) : m_service(service) {}

    // POSTs `body` to /app1/<endpoint> and returns the envelope; null when the reply was no envelope.
    Json call(const QString& endpoint, const Json& body, const QByteArray& token = {}) {
        return callRaw(endpoint, QByteArray::fromStdString(body.dump()), token);
    }
    Json callRaw(const QString& endpoint, const QByteArray& body, const QByteArray& token = {}) {
        int status = 0;
        const QByteArray reply = m_service.post(endpoint, body, token, &status);
        if (status != 200)
            return nullptr;
        Json envelope = Json::parse(reply.toStdString(), nullptr, false);
        return envelope.is_discarded() ? Json(nullptr) : envelope;
    }

    static Json loginBody(const QString& email, const QString& pass) {
        Json body = Json::object();
        body["email"] = email.toStdString();
        body["pass"] = pass.toStdString();
        body["device"] = "test-device";
        body["lang"] = "tr";
        body["offset"] = 180;
        return body;
    }

    Json login(const QString& email, const QString& pass) {
        return call(QStringLiteral("dlogin"), loginBody(email, pass));
    }

    // The session token of a successful sign-in; empty when it failed.
    QByteArray token(const QString& email, const QString& pass) {
        const Json envelope = login(email, pass);
        if (!envelope.is_object() || !envelope["data"].is_object())
            return {};
        return QByteArray::fromStdString(envelope["data"]["token"].get<std::string>());
    }

    static QString error(const Json& envelope) {
        if (!envelope.is_object() || !envelope["error"].is_string())
            return QStringLiteral("<no envelope>");
        return QString::fromStdString(envelope["error"].get<std::string>());
    }

    // A new own-password account with its own farm, made with --add-account beside the running service.
    qint64 addAccount(const QString& email, const QByteArray& password, const QString& name = {}) {
        QStringList args{QStringLiteral("--add-account"), email};
        if (!name.isEmpty())
            args << QStringLiteral("--name") << name;
        const ServiceProcess::RunResult run = m_service.runOnce(args, password + '\n');
        return run.exitCode == 0 ? run.out.trimmed().toLongLong() : 0;
    }

    // A stored moment as the service writes them: UTC, milliseconds.
    static QString moment(qint64 secondsFromNow) {
        return QDateTime::currentDateTimeUtc()
            .addSecs(secondsFromNow)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }

private:
    ServiceProcess& m_service;
};
