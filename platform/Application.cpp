#include "platform/Application.h"

#include "platform/KeyRepeat.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStatusTipEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

TApplication* Application = nullptr;

namespace {

// One physical key: Shift turns Tab into Backtab, its scan code stays.
bool SameKey(const QKeyEvent& a, const QKeyEvent& b)
{
    return a.key() == b.key() ||
           (a.nativeScanCode() != 0 && a.nativeScanCode() == b.nativeScanCode());
}

std::pair<quint32, int> KeyId(const QKeyEvent& key)
{
    return {key.nativeScanCode(), key.nativeScanCode() != 0 ? 0 : key.key()};
}

// The event as a press or its repeat, all else kept.
std::unique_ptr<QKeyEvent> WithRepeat(const QKeyEvent& key, bool repeat)
{
    auto copy = std::make_unique<QKeyEvent>(
        key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), repeat, key.count(), key.device());
    copy->setTimestamp(key.timestamp());
    return copy;
}

QtMessageHandler previousMessageHandler = nullptr;

// The X11 platform reports a broken connection to its display with a
// warning and then calls exit(), which runs the static destructors while the
// windows and the event loop are still up. The warning ends the program
// first, with the status of an end that was not normal, as the platform's.
void EndWhenDisplayLost(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (previousMessageHandler) previousMessageHandler(type, context, text);
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection() && xcb_connection_has_error(x11->connection())) std::_Exit(1);
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
    if (platformName() == QLatin1String("xcb")) {
        previousMessageHandler = qInstallMessageHandler(EndWhenDisplayLost);
        repeatsUnreleased_ = AskForUnreleasedKeyRepeats();
    }
}

TApplication::~TApplication()
{
    if (platformName() == QLatin1String("xcb")) qInstallMessageHandler(previousMessageHandler);
    if (Application == this) Application = nullptr;
}

QString TApplication::ExeName()
{
    return QCoreApplication::applicationFilePath();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return Dispatch(receiver, event);
    } catch (const std::exception& e) {
        HandleException(&e);
    } catch (...) {
        HandleException(nullptr);
    }
    return true;
}

void TApplication::HandleException(const std::exception* e)
{
    if (!OnException) return;
    try {
        OnException(e);
    } catch (...) {
        // The handler of last resort must not throw out of the event loop.
    }
}

bool TApplication::Dispatch(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return DispatchKey(receiver, event);
    case QEvent::ApplicationStateChange:
        // A key let go while another program has the keyboard is not heard of.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive)
            keysDown_.clear();
        break;
    case QEvent::ToolTip:
        if (!ShowHint) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::StatusTip:
        if (OnHint) {
            OnHint(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (OnHint && receiver->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(receiver);
            if (!widget->toolTip().isEmpty())
                OnHint(event->type() == QEvent::Enter ? widget->toolTip() : QString());
        }
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

// A key event reaches its window first, and the window hands the same event
// on to the focused widget: it is judged, and its key counted, once.
bool TApplication::DispatchKey(QObject* receiver, QEvent* event)
{
    if (event == keyInDelivery_) return QApplication::notify(receiver, event);
    const auto& key = *static_cast<const QKeyEvent*>(event);
    const bool repeat = Repeated(key);
    NoteKey(key);
    if (FilterKey(event, repeat)) return true;
    const QScopedValueRollback delivering(keyInDelivery_, static_cast<const QEvent*>(event));
    return QApplication::notify(receiver, event);
}

// A press repeats its key when the key has not been let go since its last
// press. Where the window system sends a held key's repeats as a release and
// a press, the toolkit's mark tells them, and a marked release is none. On
// X11 the server sends presses alone: the toolkit's mark, which it also puts
// on two presses of one moment, is not asked.
bool TApplication::Repeated(const QKeyEvent& key) const
{
    if (!repeatsUnreleased_ && key.isAutoRepeat()) return true;
    if (key.type() == QEvent::KeyRelease) return false;
    return std::find(keysDown_.begin(), keysDown_.end(), KeyId(key)) != keysDown_.end();
}

void TApplication::NoteKey(const QKeyEvent& key)
{
    const auto id = KeyId(key);
    const auto down = std::find(keysDown_.begin(), keysDown_.end(), id);
    if (key.type() == QEvent::KeyPress && down == keysDown_.end()) keysDown_.push_back(id);
    if (key.type() == QEvent::KeyRelease && down != keysDown_.end() && !Repeated(key))
        keysDown_.erase(down);
}

// A key with an action holds off the short-cuts at the short-cut check and
// runs at its press, once, whatever the action does (a dialog with its own
// keys); a check whose press never comes leaves nothing behind.
// A repeated press waits instead: the repeats a busy action let queue up are
// delivered one after the other before the queued call runs, so they fold
// into the one waiting, and the release queued behind them drops it.
// A key whose press ran an action stays that key until it goes up: when a
// modifier of it is let go first, the repeats that follow without it run
// nothing and do not reach the focused control either.
bool TApplication::FilterKey(QEvent* event, bool repeat)
{
    if (!OnMessage) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (!repeat && heldKey_ && SameKey(*key, *heldKey_)) heldKey_.reset();
        return false;
    }
    // The action sees the press as the window system meant it.
    std::unique_ptr<QKeyEvent> seen;
    if (repeat != key->isAutoRepeat()) {
        seen = WithRepeat(*key, repeat);
        key = seen.get();
    }
    if (pressedKey_ && SameKey(*key, *pressedKey_)) {
        if (repeat && key->modifiers() != pressedKey_->modifiers()) {
            event->accept();
            return true;
        }
        if (!repeat && event->type() == QEvent::KeyPress) pressedKey_.reset();
    }
    KeyAction action = OnMessage(*key);
    if (!action) return false;
    event->accept();
    if (event->type() != QEvent::KeyPress) return true;
    if (heldKey_ && !SameKey(*heldKey_, *key)) {
        RunHeldKey(); // the other key's repeat came first
        action = OnMessage(*key);
        if (!action) return true;
    }
    if (!repeat) {
        pressedKey_.reset(key->clone());
        action();
        return true;
    }
    heldKey_.reset(key->clone());
    if (!heldKeyQueued_) {
        heldKeyQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                heldKeyQueued_ = false;
                RunHeldKey();
            },
            Qt::QueuedConnection);
    }
    return true;
}

// The action is asked for again: the key may have none by now (a dialog up,
// the window closed).
void TApplication::RunHeldKey()
{
    const std::unique_ptr<QKeyEvent> key = std::move(heldKey_);
    if (!key || !OnMessage) return;
    if (const KeyAction action = OnMessage(*key)) action();
}
