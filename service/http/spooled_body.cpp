/*
 * Gathers a long answer in memory and moves it piece by piece to a file without a name, from which
 * read() fetches it by offset. m_size counts only bytes already in the file, so text still pending
 * cannot be read until finish() has written it out. The file vanishes when its descriptor is
 * closed.
 */
#include "spooled_body.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velbrook::service {

namespace {

constexpr std::size_t kPiece = 256 * 1024;

// Reads errno, so it has to be called right after the system call that failed.
std::runtime_error failure(const char* what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

SpooledBody::SpooledBody(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    m_fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        // A file system without unnamed files: a named one, unlinked at once.
        QByteArray name = path + "/.answer-XXXXXX";
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw failure("cannot make an answer file");
        ::unlink(name.constData());
    }
    // The extra 4096 bytes let an append overshoot the piece size a little without a reallocation.
    m_pending.reserve(kPiece + 4096);
}

SpooledBody::~SpooledBody() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void SpooledBody::append(std::string_view text) {
    m_pending.append(text);
    collected();
}

void SpooledBody::collected() {
    if (m_pending.size() >= kPiece)
        flush();
}

void SpooledBody::finish() {
    flush();
    // Swapping with an empty string gives the buffer back, where clear() may keep its capacity.
    std::string().swap(m_pending);
}

void SpooledBody::flush() {
    std::size_t done = 0;
    while (done < m_pending.size()) {
        const ssize_t written = ::pwrite(m_fd, m_pending.data() + done, m_pending.size() - done, m_size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw failure("cannot write an answer file");
        }
        // A write may take only part of the text; both counters advance together, so the next one
        // continues at the right place.
        done += std::size_t(written);
        m_size += written;
    }
    m_pending.clear();
}

QByteArray SpooledBody::read(qint64 offset, qint64 length) const {
    // With 100 bytes stored, offset 90 and length 50 give 10 bytes; an offset past the end gives
    // none.
    QByteArray piece(qsizetype(std::max<qint64>(0, std::min(length, m_size - offset))), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < piece.size()) {
        const ssize_t got =
            ::pread(m_fd, piece.data() + done, std::size_t(piece.size() - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // An error ends the read like the end of the file does, so a caller may get fewer bytes
        // than it asked for.
        if (got <= 0)
            break;
        done += got;
    }
    piece.truncate(done);
    return piece;
}

} // namespace velbrook::service
