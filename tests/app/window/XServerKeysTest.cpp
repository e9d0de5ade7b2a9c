// Keys through an X server, as a keyboard gives them or a program that types
// them (an on-screen keyboard, a key remapper, a macro tool): every press
// counts, however many come in one millisecond, and a held key's repeats end
// at its release. Run on an X server of its own (tests/scripts/on_xvfb.sh).
#include "tests/app/mainwindow/ProgramWindow.h"

#include "database/GameLoader.h"
#include "rules/Board.h"

#include <QGuiApplication>
#include <QTest>

#include <initializer_list>
#include <utility>

// After every Qt header: Xlib's macros would rename what Qt declares.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using XServerKeys = ProgramWindow;

TEST_F(XServerKeys, EveryPressOfOneMillisecondCountsAndAHeldKeyStopsAtItsRelease)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X server";
    Start(OpenAt(SamplePgn(), 3));
    // Another client of the server presses (true) and lets go of keys, at once.
    Display* typist = XOpenDisplay(nullptr);
    ASSERT_TRUE(typist);
    const auto send = [typist](std::initializer_list<std::pair<KeySym, bool>> keys, int times) {
        for (int k = 0; k < times; ++k)
            for (const auto& [key, down] : keys)
                XTestFakeKeyEvent(typist, XKeysymToKeycode(typist, key), down, CurrentTime);
        XFlush(typist);
    };
    const auto settled = [] { // the game and the position held still for a while
        for (int k = 0, ply = -1, row = -1; k < 30 && (ply != CurrentPly || row != CurrentGameRow);
             ++k) {
            ply = CurrentPly, row = CurrentGameRow;
            QTest::qWait(300);
        }
    };
    send({{XK_Control_L, true}, {XK_Next, true}, {XK_Next, false}, {XK_Control_L, false}}, 5);
    send({{XK_Right, true}, {XK_Right, false}}, 5); // the toolkit takes these for repeats
    settled();
    EXPECT_EQ(CurrentGameRow, 8);
    EXPECT_EQ(CurrentPly, 5);
    // Held past the server's delay: it steps on its own until let go.
    send({{XK_Right, true}}, 1);
    QTest::qWait(1200);
    send({{XK_Right, false}}, 1);
    settled();
    EXPECT_GT(CurrentPly, 6);
    XCloseDisplay(typist);
}
