#pragma once

#include <QApplication>
#include <QTest>

// The main function of a window test program: the offscreen platform unless the caller chose
// one (the test script also runs the window tests on a virtual X server, where the tree is
// really painted).
#define VEXLO_GUI_TEST_MAIN(TestObject)                       \
    int main(int argc, char** argv) {                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
            qputenv("QT_QPA_PLATFORM", "offscreen");          \
        }                                                     \
        QApplication app(argc, argv);                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);              \
        TestObject test;                                      \
        QTEST_SET_MAIN_SOURCE_PATH                            \
        return QTest::qExec(&test, argc, argv);               \
    }
