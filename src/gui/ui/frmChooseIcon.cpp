/*
 * Lets the user pick one icon of a program, library or icon file for an icon field. The
 * constructor parses the field text into reference_, which holds a file, an icon number, or a
 * message number on failure. On failure a message is shown; otherwise fill lists every icon group
 * of the file and sets current_ to the row of the field's own icon, or -1. change lets the user
 * pick another file and refills the list. choose builds the new field text from reference_, file_
 * and the selected group, stores it in result_ and accepts.
 */
#include "gui/ui/frmChooseIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/i18n/FileFilters.h"
#include "core/i18n/StringIds.h"
#include "core/icons/IconResources.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"
#include "gui/ui/IconDecoder.h"

namespace vexlo::gui {

namespace {

constexpr int kIconSize = 32;

// Stands for an icon that cannot be decoded: a crossed frame.
QIcon Placeholder() {
    // With 32 pixels, the frame spans 3 to 28 on both axes, and the two diagonals run exactly
    // between its corners.
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 2));
    painter.drawRect(3, 3, kIconSize - 7, kIconSize - 7);
    painter.drawLine(3, 3, kIconSize - 4, kIconSize - 4);
    painter.drawLine(kIconSize - 4, 3, 3, kIconSize - 4);
    return QIcon(pixmap);
}

}  // namespace

frmChooseIcon::frmChooseIcon(Session& session, const std::string& fieldText, QWidget* parent)
    : QDialog(parent), session_(session), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmChooseIcon"));
    setWindowTitle(text(str::kChangeIcon));
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setAccessibleName(text(str::kChangeIcon));
    list_->setViewMode(QListView::ListMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setIconSize(QSize(kIconSize, kIconSize));
    // Each grid cell is 80 by 40 pixels, leaving room beside the 32-pixel icon for its number.
    list_->setGridSize(QSize(kIconSize + 48, kIconSize + 8));
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ok_ = new QPushButton(text(1008), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(text(1009), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    change_ = new QPushButton(text(1044), this);
    change_->setObjectName(QStringLiteral("cmdChangeTvwIcon"));
    connect(ok_, &QPushButton::clicked, this, &frmChooseIcon::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(change_, &QPushButton::clicked, this, &frmChooseIcon::change);
    // OK is disabled for the field's own icon. For example, with current_ 2, selecting item 2
    // disables OK and selecting item 3 enables it.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        ok_->setEnabled(item != nullptr && item->data(Qt::UserRole).toLongLong() != current_);
    });
    // A double-click follows OK's state, so it cannot choose anything OK would refuse.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        if (ok_->isEnabled()) {
            choose();
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(560, 420);

    // OK starts disabled. fill selects its item with signals blocked, so the handler above does
    // not run for that first selection.
    ok_->setEnabled(false);
    reference_ = ParseIconReference(fieldText, session_.paths(), session_.platform());
    // A nonzero message means parsing failed. A missing file is shown as an error, anything else
    // as a warning, and the list stays empty.
    if (reference_.message != 0) {
        session_.platform().prompts().showMessage(
            kProgramName, session_.getString(reference_.message) + "\n" + reference_.subject,
            reference_.message == str::kCannotFindFile ? PromptIcon::Error : PromptIcon::Warning);
    } else if (!reference_.file.empty()) {
        file_ = reference_.file;
        fill();
    }
}

QString frmChooseIcon::text(int number) const {
    return QString::fromStdString(session_.getString(number));
}

int frmChooseIcon::fill() {
    list_->clear();
    Platform& platform = session_.platform();
    FileByteSource source(platform.files(), platform.paths().toHostPath(file_));
    IconResources icons;
    // A file that cannot be opened leaves the list empty, returns 0, and leaves current_ as it
    // was.
    if (!icons.open(source, nullptr)) {
        return 0;
    }
    const std::optional<std::size_t> current = icons.groupOfIconNumber(reference_.number);
    current_ = -1;
    for (std::size_t n = 0; n < icons.groups().size(); ++n) {
        std::string ico;
        std::vector<QImage> images;
        // An icon that cannot be extracted or decoded still gets an item carrying its group
        // number, so it can be chosen.
        if (icons.extract(n, ico, nullptr)) {
            images = ImagesOfIco(ico);
        }
        auto* item = new QListWidgetItem(QString::number(n), list_);
        item->setData(Qt::UserRole, static_cast<qlonglong>(n));
        if (images.empty()) {
            item->setIcon(Placeholder());
            item->setToolTip(text(str::kIconCannotBeShown));
        } else {
            item->setIcon(IconOfImages(images));
        }
        // The field's icon is marked only while the listed file is the field's file, compared
        // without regard to case, so the same group number in another file is not marked.
        if (current && *current == n && EqualsIgnoreCase(file_, reference_.file)) {
            current_ = static_cast<long>(n);
        }
    }
    // Selects the field's icon, or else the first item.
    if (QListWidgetItem* item = list_->item(current_ >= 0 ? static_cast<int>(current_) : 0)) {
        QSignalBlocker quiet(list_);
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
    }
    return list_->count();
}

void frmChooseIcon::change() {
    FileDialogRequest request;
    request.filter =
        FileFilter(session_.getString, {{3918, "*.exe;*.dll;*.ico;*.icl"}, {3915, "*.*"}});
    request.initialFolder = DialogStartFolder(session_, FolderOf(file_));
    const std::optional<std::string> chosen = session_.platform().prompts().chooseFile(request);
    if (!chosen) {
        return;
    }
    file_ = *chosen;
    // After a successful change, OK is enabled even if the selection is the field's own icon.
    if (fill() > 0) {
        // Every icon of another file is a choice, its first one too.
        if (!EqualsIgnoreCase(file_, reference_.file)) {
            current_ = -1;
        }
        ok_->setEnabled(true);
        list_->setFocus();
        return;
    }
    // A file without icons disables OK and returns focus to Change. file_ keeps the new file name.
    ok_->setEnabled(false);
    session_.platform().prompts().showMessage(kProgramName, session_.getString(str::kNoIconsInFile),
                                              PromptIcon::Warning);
    change_->setFocus();
}

void frmChooseIcon::choose() {
    const QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return;
    }
    // The group number comes from the item's stored data, not from its row.
    result_ = IconFieldText(reference_, file_, item->data(Qt::UserRole).toLongLong());
    list_->clear();
    accept();
}

}  // namespace vexlo::gui
