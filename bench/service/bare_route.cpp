// A bare QHttpServer with one POST route that answers a constant envelope: the floor that the stand-in's
// own work is measured against. Prints "listening on 127.0.0.1:<port>" once it listens on a free port.
#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The reply "sidsettings" gives for a farm with the default settings.
    const QByteArray reply =
        R"({"error":"","data":{"units":"birim_metric","currency":"TRY","weannotif":true,"weanday":60,)"
        R"("pregnotif":true,"pregday":35,"drynotif":true,"dryday":60}})";
    QHttpServer http;
    http.route(QStringLiteral("/app1/sidsettings"), QHttpServerRequest::Method::Post,
               [reply](const QHttpServerRequest&) -> QHttpServerResponse {
                   return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), reply);
               });
    auto* listener = new QTcpServer(&http);
    if (!listener->listen(QHostAddress::LocalHost, 0))
        return 1;
    http.bind(listener);
    std::printf("listening on 127.0.0.1:%u\n", unsigned(listener->serverPort()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
