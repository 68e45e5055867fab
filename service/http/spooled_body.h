#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace velbrook::service {

// A long answer's body, written to an unnamed file while it is produced and read back a piece at a time as
// the client takes it: what the process holds of it stays about one piece, however long it is and however
// slowly it is read. The file is readable by the owner only and is gone when this closes it.
class SpooledBody {
public:
    // An unnamed file in `folder`; throws std::runtime_error when none can be made.
    explicit SpooledBody(const QString& folder);
    ~SpooledBody();
    SpooledBody(const SpooledBody&) = delete;
    SpooledBody& operator=(const SpooledBody&) = delete;

    // Collected in memory and written out a piece at a time.
    void append(std::string_view text);
    // What is collected, for a writer that appends to it in place; call collected() after.
    std::string& collecting() { return m_pending; }
    // Writes out what is collected once it makes a piece.
    void collected();
    // Writes out what is collected; the body is complete.
    void finish();
    qint64 size() const { return m_size; }
    // Up to `length` bytes from `offset`; fewer only at the end.
    QByteArray read(qint64 offset, qint64 length) const;

private:
    void flush();

    int m_fd = -1;
    std::string m_pending;
    qint64 m_size = 0;
};

} // namespace velbrook::service
