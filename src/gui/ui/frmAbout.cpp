/*
 * Builds the modal About dialog in its constructor: a picture on the left, a column of selectable
 * plain-text labels with the program name, version, description and Qt version, and an OK button
 * that accepts. Texts are looked up by string number through the function passed in; without one,
 * those texts come out empty and ApplyLanguage is not called. addLabel is the single helper,
 * giving each label its object name and accessible name. The fixed-size constraint on the outer
 * layout sizes the dialog to its contents.
 */
#include "gui/ui/frmAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

constexpr int kPictureSize = 48;

}  // namespace

frmAbout::frmAbout(std::function<std::string(int)> texts, QWidget* parent) : QDialog(parent) {
    // An empty function yields an empty string, so the dialog can still be built without a text
    // source.
    const auto text = [&texts](int number) {
        return texts ? QString::fromStdString(texts(number)) : QString();
    };
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    SetStringNumber(this, str::kAbout);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProgram"));
    picture->setAccessibleName(QStringLiteral("Program picture"));
    picture->setPixmap(NodePicture("i1").pixmap(kPictureSize, kPictureSize));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QLabel* program =
        addLabel("lblProgram", "Program name", QString::fromUtf8(vexlo::kProgramName));
    QFont bold = program->font();
    bold.setBold(true);
    // The name is 1.4 times the label's default size; for example, 9 pt becomes 12.6 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    program->setFont(bold);
    QLabel* version =
        addLabel("lblVersion", "Version",
                 text(str::kVersion) + QLatin1Char(' ') + QString::fromUtf8(vexlo::kVersion));
    QLabel* description = addLabel("lblDescription", "Description", text(str::kProgramDescription));
    description->setWordWrap(true);
    QLabel* qt = addLabel("lblQtVersion", "Qt version",
                          QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())));

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(ok, str::kOK);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(program);
    textColumn->addWidget(version);
    textColumn->addSpacing(8);
    textColumn->addWidget(description);
    textColumn->addSpacing(8);
    textColumn->addWidget(qt);
    textColumn->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addSpacing(12);
    body->addLayout(textColumn, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog takes exactly its layout's size hint and cannot be resized. The
    // minimum width below keeps the word-wrapped description at least 320 pixels wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    description->setMinimumWidth(320);
    // ApplyLanguage runs on the finished dialog, after every widget exists.
    if (texts) {
        ApplyLanguage(*this, texts);
    }
}

QLabel* frmAbout::addLabel(const char* name, const char* accessibleName, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(QString::fromLatin1(accessibleName));
    // Plain text, so markup characters in a version or description are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace vexlo::gui
