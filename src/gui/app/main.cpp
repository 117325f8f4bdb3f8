#include <QApplication>

#include "gui/app/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexlo TC Editors"));
    vexlo::gui::frmMain window;
    window.show();
    return QApplication::exec();
}
