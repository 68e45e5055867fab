#include "reader_pool.h"

#include "service_log.h"

#include <QThread>
#include <chrono>
#include <exception>

namespace velbrook::service {

namespace {

// A lock another process holds is waited for as briefly as on the writer.
constexpr std::chrono::milliseconds kReaderBusyTimeout{200};

} // namespace

std::unique_ptr<ReaderPool::Connection> ReaderPool::openConnection(const QString& file, const QString& name) {
    try {
        auto opened = std::make_unique<ReaderPool::Connection>(name);
        opened->db.open(file);
        opened->db.setBusyTimeout(kReaderBusyTimeout);
        opened->db.setReadOnly();
        return opened;
    } catch (const std::exception& unopened) {
        qCWarning(lcSvcDb) << "a reader connection failed, the writer reads instead:" << unopened.what();
        return nullptr;
    }
}

ReaderPool::ReaderPool(int threads, const QString& file) : m_file(file) {
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back(QThread::create([this, i] { serve(i + 1); }));
        m_threads.back()->start();
    }
}

ReaderPool::~ReaderPool() {
    stop();
}

void ReaderPool::start(Task task) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            if (m_idle.empty()) {
                m_tasks.push_back(std::move(task));
            } else {
                Slot* reader = m_idle.back();
                m_idle.pop_back();
                reader->task = std::move(task);
                reader->ready.notify_one();
            }
            return;
        }
    }
    task(nullptr);
}

void ReaderPool::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (Slot* reader : m_idle)
            reader->ready.notify_one();
    }
    for (const std::unique_ptr<QThread>& thread : m_threads)
        thread->wait();
}

void ReaderPool::serve(int index) {
    // Opened at the reader's first call (a reader that never reads takes no descriptors), and again at the
    // next one when opening failed.
    std::unique_ptr<Connection> connection;
    Slot slot;
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            if (m_tasks.empty() && !m_stopping) {
                m_idle.push_back(&slot);
                slot.ready.wait(lock, [&] { return m_stopping || slot.task; });
                if (!slot.task)
                    std::erase(m_idle, &slot);
            }
            if (slot.task) {
                task = std::move(slot.task);
                slot.task = nullptr;
            } else if (!m_tasks.empty()) {
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            } else {
                break;
            }
        }
        if (!connection)
            connection = openConnection(m_file, QStringLiteral("velbrook-reader-%1").arg(index));
        task(connection.get());
    }
    // Closed here, on the thread that opened it, while Qt SQL is still whole.
    connection.reset();
}

} // namespace velbrook::service
