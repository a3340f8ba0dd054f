#include "core/main_thread_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

namespace {

// The main thread looks at its windows this often while the work goes on.
constexpr std::chrono::milliseconds kPaintEvery{20};

// Drops what the user starts in the windows open now, for as long as the
// object lives, in the event loop one level below the one running now (the
// passes of the wait); loops opened inside those passes are left alone.
class HoldInput : public QObject {
public:
    HoldInput() : level_(QThread::currentThread()->loopLevel() + 1), shortcuts_(level_)
    {
        const bool windows = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        for (QWindow* w : windows ? QGuiApplication::topLevelWindows() : QWindowList()) {
            w->installEventFilter(this);
            windows_.emplace_back(w);
        }
        QCoreApplication::instance()->installEventFilter(&shortcuts_);
    }
    ~HoldInput() override
    {
        for (const QPointer<QWindow>& w : windows_)
            if (w)
                w->removeEventFilter(this);
    }
    HoldInput(const HoldInput&) = delete;
    HoldInput& operator=(const HoldInput&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (QThread::currentThread()->loopLevel() != level_)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    // Shortcuts act before a window sees the key: they are held where
    // the application hands them out.
    class Shortcuts : public QObject {
    public:
        explicit Shortcuts(int level) : level_(level) {}

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            return e->type() == QEvent::Shortcut && QThread::currentThread()->loopLevel() == level_;
        }

    private:
        int level_;
    };

    int level_;
    Shortcuts shortcuts_;
    std::vector<QPointer<QWindow>> windows_;
};

} // namespace

void waitOffTheMainThread(const std::function<void()>& work, const std::function<void()>& callOff)
{
    static bool pumping = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || pumping) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread worker([&] {
        work();
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_all();
    });
    pumping = true;
    bool ending = false;
    const HoldInput hold;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, kPaintEvery, [&] { return done; }))
                break;
        }
        if (ending)
            continue;
        // One pass over what is waiting, in a loop of its own: one that
        // ends other than by its own exit (1) was ended by the program's
        // exit, which ends every loop of the thread, or was not run at all
        // because that exit is under way.
        QEventLoop pass;
        QTimer::singleShot(0, &pass, [&pass] { pass.exit(1); });
        if (pass.exec() != 1) {
            ending = true;
            callOff();
        }
    }
    pumping = false;
    worker.join();
}

} // namespace rt
