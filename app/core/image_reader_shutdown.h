#pragma once

class QQmlEngine;

// Qt Quick decodes asynchronous images and asks the image providers on a reader thread, a child of its
// engine. Qt 6.4's reader, deleted with the engine, posts its thread's last events and then wakes the
// thread's event dispatcher; the thread can take those events, leave and destroy its dispatcher before
// the wake-up lands, which crashes the process at the engine's end (beside a CPU load). A reader whose
// thread has already ended is woken no more.
namespace ImageReaderShutdown {
// Once `engine` starts deleting its children, its reader's thread is ended and waited for first.
void arm(QQmlEngine& engine);
} // namespace ImageReaderShutdown
