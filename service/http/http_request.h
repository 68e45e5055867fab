#pragma once

#include <QByteArray>
#include <QHttpServerRequest>
#include <QList>
#include <QPair>
#include <QUrl>

namespace velbrook::service {

// What a route reads of a request, copied out of the server's request so that the route may run on another
// thread than the one that read it (QHttpServerRequest can be neither copied nor kept).
class HttpRequest {
public:
    using Method = QHttpServerRequest::Method;

    explicit HttpRequest(const QHttpServerRequest& request)
        : m_method(request.method()), m_url(request.url()), m_body(request.body()),
          m_headers(request.headers()) {}

    Method method() const { return m_method; }
    const QUrl& url() const { return m_url; }
    const QByteArray& body() const { return m_body; }
    // The first header of that name (names compare without case), or an empty value.
    QByteArray value(QByteArrayView name) const {
        for (const auto& [key, value] : m_headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }

private:
    Method m_method;
    QUrl m_url;
    QByteArray m_body;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};

} // namespace velbrook::service
