#pragma once

#include "database.h"
#include "session_cache.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace velbrook::service {

// The reader threads of the dispatcher. Each opens its own read-only connection at its first call and
// closes it on its own thread when the pool stops, before the thread ends: a connection left to a
// thread-local destructor could be closed after Qt SQL's registry was torn down at exit.
class ReaderPool {
public:
    struct Connection {
        explicit Connection(const QString& name) : db(name) {}
        Database db;
        SessionCache sessions;
    };
    // Runs on one of the readers with its connection; null when that reader could not open one.
    using Task = std::function<void(Connection* connection)>;

    ReaderPool(int threads, const QString& file);
    // A read-only connection to `file` named `name`, or null (logged) when it cannot be opened.
    static std::unique_ptr<Connection> openConnection(const QString& file, const QString& name);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // Once stopped, a task runs at once on the calling thread, without a connection.
    void start(Task task);
    // Runs what is queued, then each reader closes its connection and ends. Returns when all have.
    void stop();

private:
    // One reader's hand-over: a task given to it while it waits.
    struct Slot {
        std::condition_variable ready;
        Task task;
    };
    void serve(int index);

    QString m_file;
    std::mutex m_mutex;
    std::deque<Task> m_tasks;
    // The waiting readers, the one that finished last at the back: it takes the next call, so that calls in
    // sequence stay on one warm connection and session cache.
    std::vector<Slot*> m_idle;
    bool m_stopping = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace velbrook::service
