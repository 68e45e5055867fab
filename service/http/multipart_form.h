#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace velbrook::service {

// A multipart/form-data body, read by our own parser: the boundary comes from the Content-Type header,
// parts may come in any order, and a body that does not follow the format is refused as a whole.
class MultipartForm {
public:
    struct Part {
        QByteArray name;
        std::optional<QByteArray> fileName; // set for file parts
        QByteArray contentType;             // as declared; never trusted
        QByteArray data;
    };

    static constexpr int kMaxParts = 32;

    // Nothing when the header is not multipart/form-data with a usable boundary, the body is cut short, a
    // part has no name or two parts share one.
    static std::optional<MultipartForm> parse(QByteArrayView contentType, const QByteArray& body);

    const Part* part(QByteArrayView name) const;
    // The part's content as text: nothing when absent, not valid UTF-8 or holding a NUL character.
    std::optional<QString> text(QByteArrayView name) const;
    const QList<Part>& parts() const { return m_parts; }

private:
    QList<Part> m_parts;
};

} // namespace velbrook::service
