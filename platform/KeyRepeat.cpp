#include "platform/KeyRepeat.h"

#include <QGuiApplication>

// After every Qt header: Xlib's macros (KeyPress, None, Bool ...) would
// otherwise rename what Qt declares.
#include <X11/XKBlib.h>

bool AskForUnreleasedKeyRepeats()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}
