/*
 * Turns a multipart/form-data body into a list of named parts. parse() takes the boundary from the
 * header value, walks the body from delimiter to delimiter and hands each header block with its
 * content to readPart(), which uses splitParameters(), parameter() and unquote() to find the
 * names. One bad part makes the whole parse return nothing. text() and part() then look parts up
 * by name.
 */
#include "multipart_form.h"

#include <QStringDecoder>

namespace velbrook::service {

namespace {

constexpr qsizetype kMaxBoundary = 70;
constexpr qsizetype kMaxHeaderBlock = 8 * 1024;
const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// "a; b=\"x;y\"; c" split at the semicolons outside quotes.
QList<QByteArray> splitParameters(QByteArrayView value) {
    QList<QByteArray> items;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash and the character after it are copied as a pair, so an escaped quote does
        // not end the quoted stretch. The backslash stays in the item for unquote() to drop.
        if (quoted && c == '\\' && i + 1 < value.size()) {
            current += c;
            current += value[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            items.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    // Added even when empty, so the list holds at least one item and callers may use first()
    // without a check.
    items.append(current.trimmed());
    return items;
}

// Drops the outer quotes and resolves escapes: "a\"b" becomes a"b. A value not quoted at both ends
// comes back merely trimmed.
QByteArray unquote(QByteArray value) {
    value = value.trimmed();
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value;
    QByteArray out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps the closing quote from being taken as an escaped character. In the four
        // characters "a\" the backslash at index 2 fails 4 < 4 and is kept as it is.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

// The value of parameter `key` (case-insensitive) of a header value such as `form-data; name="x"`.
std::optional<QByteArray> parameter(const QList<QByteArray>& items, QByteArrayView key) {
    // Starts at 1 because item 0 is the main value, such as form-data. Items without '=' or with
    // nothing before it are skipped, and the first match wins.
    for (qsizetype i = 1; i < items.size(); ++i) {
        const qsizetype eq = items[i].indexOf('=');
        if (eq > 0 && items[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return unquote(items[i].mid(eq + 1));
    }
    return std::nullopt;
}

std::optional<MultipartForm::Part> readPart(QByteArrayView headerBlock, QByteArray data) {
    MultipartForm::Part part;
    bool formData = false;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    // Headers other than the two handled below are ignored, but a line without a colon refuses the
    // part.
    for (const QByteArray& line : headerBlock.toByteArray().split('\n')) {
        const QByteArray header = line.trimmed();
        if (header.isEmpty())
            continue;
        const qsizetype colon = header.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        const QByteArray name = header.left(colon).trimmed().toLower();
        const QByteArray value = header.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            const QList<QByteArray> items = splitParameters(value);
            if (items.first().compare("form-data", Qt::CaseInsensitive) != 0)
                return std::nullopt;
            formData = true;
            part.name = parameter(items, "name").value_or(QByteArray());
            part.fileName = parameter(items, "filename");
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    if (!formData || part.name.isEmpty())
        return std::nullopt;
    part.data = std::move(data);
    return part;
}

} // namespace

std::optional<MultipartForm> MultipartForm::parse(QByteArrayView contentType, const QByteArray& body) {
    const QList<QByteArray> items = splitParameters(contentType);
    if (items.first().compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray boundary = parameter(items, "boundary").value_or(QByteArray());
    if (boundary.isEmpty() || boundary.size() > kMaxBoundary)
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // The line break before a delimiter belongs to the delimiter, so it is searched for as one
    // piece and does not end up in the part's data.
    const QByteArray innerDelimiter = kCrlf + delimiter;

    // The first delimiter opens the body or follows a preamble.
    qsizetype pos = 0;
    if (!body.startsWith(delimiter)) {
        pos = body.indexOf(innerDelimiter);
        if (pos < 0)
            return std::nullopt;
        // Skips the line break so that pos stands on the dashes in both cases, as the step after
        // this block expects.
        pos += kCrlf.size();
    }
    pos += delimiter.size();

    MultipartForm form;
    while (true) {
        if (body.mid(pos, 2) == "--")
            return form; // the closing delimiter; an epilogue after it is ignored
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != kCrlf)
            return std::nullopt;
        pos += kCrlf.size();

        // Search from the line end just read, so a part without headers is found too.
        const qsizetype blank = body.indexOf("\r\n\r\n", pos - kCrlf.size());
        // In a part without headers the search matches two bytes before pos, so blank - pos is -2,
        // the header view is empty and the content starts at pos + 2.
        if (blank < 0 || blank - pos > kMaxHeaderBlock)
            return std::nullopt;
        const QByteArrayView headers =
            blank > pos ? QByteArrayView(body).sliced(pos, blank - pos) : QByteArrayView();
        const qsizetype contentStart = blank + 4;
        const qsizetype next = body.indexOf(innerDelimiter, contentStart);
        if (next < 0)
            return std::nullopt;

        std::optional<Part> part = readPart(headers, body.mid(contentStart, next - contentStart));
        // Unique names keep part() unambiguous. The count is checked before appending, so a 33rd
        // part refuses the body.
        if (!part || form.part(part->name) || form.m_parts.size() >= kMaxParts)
            return std::nullopt;
        form.m_parts.append(std::move(*part));
        // Leaves pos right behind the delimiter, where the loop expects either the closing dashes
        // or a line end.
        pos = next + innerDelimiter.size();
    }
}

// The pointer leads into m_parts, so it must not outlive the form.
const MultipartForm::Part* MultipartForm::part(QByteArrayView name) const {
    for (const Part& part : m_parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

std::optional<QString> MultipartForm::text(QByteArrayView name) const {
    const Part* found = part(name);
    if (!found || found->data.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(found->data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace velbrook::service
