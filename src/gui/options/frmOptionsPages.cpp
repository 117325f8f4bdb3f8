// The five pages of the Options dialog and their controls.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "gui/options/frmOptions.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// The preview's nodes: picture key, name, and the icon key's number.
struct PreviewNode {
    const char* key;
    int name;
    int icon;
};

// Builds the preview list for the mode. Outside ExtendedCommands it has eight nodes, i1 to i8. In
// ExtendedCommands i4 is left out, giving seven, and i6 takes text 3111 instead of 3065. The icon
// number follows the key rather than the position, so i5 still carries 5 when i4 is missing.
std::vector<PreviewNode> PreviewNodes(ProgramMode mode) {
    const bool extended = mode == ProgramMode::ExtendedCommands;
    std::vector<PreviewNode> nodes = {{"i1", 3030, 1}, {"i2", 3031, 2}, {"i3", 3032, 3}};
    if (!extended) {
        nodes.push_back({"i4", 3035, 4});
    }
    nodes.push_back({"i5", 3064, 5});
    nodes.push_back({"i6", extended ? 3111 : 3065, 6});
    nodes.push_back({"i7", 3066, 7});
    nodes.push_back({"i8", 1059, 8});
    return nodes;
}

}  // namespace

// Creates a group box owned by the dialog, names it and adds it to `layout`. The caller then gives
// the group a layout of its own for the controls inside it.
QGroupBox* frmOptions::addGroup(QLayout* layout, const char* name, int number) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(name));
    SetStringNumber(group, number);
    layout->addWidget(group);
    return group;
}

// Creates a check box bound to one bool member of OptionValues through a member pointer. The box
// and its member are kept together in checks_, so both can be found from either side.
QCheckBox* frmOptions::addCheck(QLayout* layout, const char* name, int number,
                                bool OptionValues::*value) {
    auto* check = new QCheckBox(this);
    check->setObjectName(QString::fromLatin1(name));
    SetStringNumber(check, number);
    layout->addWidget(check);
    checks_.emplace_back(check, value);
    // clicked is sent only for the user's clicks, not for setChecked, so showing values_ in the
    // boxes writes nothing back. For showTreeIcons, autoChangeTitle and alwaysExport, the plain
    // write is followed by the core's rule for that box. Every other box stores its own state
    // alone. changed() runs only after the rules.
    connect(check, &QCheckBox::clicked, this, [this, value](bool on) {
        values_.*value = on;
        // The rules that tie boxes together.
        if (value == &OptionValues::showTreeIcons) {
            SetShowTreeIcons(values_, on);
        } else if (value == &OptionValues::autoChangeTitle) {
            SetAutoChangeTitle(values_, on);
        } else if (value == &OptionValues::alwaysExport) {
            SetAlwaysExport(values_, on);
        }
        changed();
    });
    return check;
}

QWidget* frmOptions::buildLayoutPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    QGroupBox* effects = addGroup(column, "fraVisualEffects", 1021);
    auto* boxes = new QVBoxLayout(effects);
    addCheck(boxes, "chkShowTreeicons", 1022, &OptionValues::showTreeIcons);
    addCheck(boxes, "chkShowTreeLines", 1023, &OptionValues::showTreeLines);
    addCheck(boxes, "chkShowgridlines", 1024, &OptionValues::showGridLines);
    addCheck(boxes, "chkFixedBorders", 1025, &OptionValues::fixedBorders);
    addCheck(boxes, "chkFlatUserInterface", 1026, &OptionValues::flatUserInterface);
    chkShowFileIcon_ = addCheck(boxes, "chkShowFileIcon", 1028, &OptionValues::showFileIcon);
    auto* separator = new QHBoxLayout;
    lblSeparatorCaption_ = new QLabel(effects);
    lblSeparatorCaption_->setObjectName(QStringLiteral("lblSeparatorCaption"));
    SetStringNumber(lblSeparatorCaption_, 1034);
    txtSeparatorCaption_ = new QLineEdit(effects);
    txtSeparatorCaption_->setObjectName(QStringLiteral("txtSeparatorCaption"));
    // The caption field's events also pass through this dialog's eventFilter.
    txtSeparatorCaption_->installEventFilter(this);
    SetNamedBy(txtSeparatorCaption_, lblSeparatorCaption_);
    // textEdited fires only for typing, not for setText, so filling the field from values_ reports
    // nothing. Each keystroke stores the whole caption and reports a change.
    connect(txtSeparatorCaption_, &QLineEdit::textEdited, this, [this](const QString& caption) {
        values_.separatorCaption = caption.toStdString();
        changed();
    });
    separator->addWidget(lblSeparatorCaption_);
    // Stretch factor 1 gives the field all the width the label leaves.
    separator->addWidget(txtSeparatorCaption_, 1);
    boxes->addLayout(separator);
    column->addStretch();
    return page;
}

QWidget* frmOptions::buildIconsPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    QGroupBox* style = addGroup(column, "fraIconsStyle", 1041);
    auto* rows = new QVBoxLayout(style);
    QCheckBox* useDefault =
        addCheck(rows, "chkUseDefaultIcons", 1042, &OptionValues::useDefaultIcons);
    // This is a second connection on the same box. Qt calls slots in the order they were
    // connected, so addCheck's slot has already stored the new value when this one runs. Turning
    // default icons off moves the focus to the preview tree.
    connect(useDefault, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) {
            tvwIcons_->setFocus();
        }
    });
    auto* size = new QHBoxLayout;
    auto* lblSize = new QLabel(style);
    lblSize->setObjectName(QStringLiteral("lblIconsSize"));
    SetStringNumber(lblSize, 1043);
    cboIconsSize_ = new QComboBox(style);
    cboIconsSize_->setObjectName(QStringLiteral("cboIconsSize"));
    // The size choices below are read from values_ at the moment the page is built, so the loaded
    // settings must already be in values_.
    SetNamedBy(cboIconsSize_, lblSize);
    // A stored size the box does not offer stays one of its choices.
    for (const long choice : IconSizeChoices(values_.iconsSize)) {
        // Each item keeps its size as data, and the slot reads that data back, so the shown text
        // is never parsed.
        cboIconsSize_->addItem(QString::number(choice), QVariant::fromValue<qlonglong>(choice));
    }
    // activated is sent only for the user's choice, so setting the index from values_ writes
    // nothing back.
    connect(cboIconsSize_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        values_.iconsSize = static_cast<long>(cboIconsSize_->itemData(index).toLongLong());
        changed();
    });
    cmdChangeTvwIcon_ = new QPushButton(style);
    cmdChangeTvwIcon_->setObjectName(QStringLiteral("cmdChangeTvwIcon"));
    SetStringNumber(cmdChangeTvwIcon_, 1044);
    connect(cmdChangeTvwIcon_, &QPushButton::clicked, this, &frmOptions::changeNodePicture);
    size->addWidget(lblSize);
    size->addWidget(cboIconsSize_);
    size->addStretch();
    size->addWidget(cmdChangeTvwIcon_);
    rows->addLayout(size);
    tvwIcons_ = new QTreeWidget(style);
    tvwIcons_->setObjectName(QStringLiteral("tvwIconPreview"));
    tvwIcons_->setAccessibleName(QStringLiteral("Node pictures"));
    tvwIcons_->setHeaderHidden(true);
    tvwIcons_->setRootIsDecorated(false);
    // Each preview item carries its icon number in UserRole and its picture key in UserRole + 1.
    // The first node starts as the current item.
    for (const PreviewNode& node : PreviewNodes(mode_)) {
        auto* item = new QTreeWidgetItem(tvwIcons_, {qtext(node.name)});
        item->setData(0, Qt::UserRole, node.icon);
        item->setData(0, Qt::UserRole + 1, QString::fromLatin1(node.key));
    }
    tvwIcons_->setCurrentItem(tvwIcons_->topLevelItem(0));
    // A double-click changes a node's picture only while default icons are off. While they are on,
    // it does nothing.
    connect(tvwIcons_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!values_.useDefaultIcons) {
            changeNodePicture();
        }
    });
    rows->addWidget(tvwIcons_, 1);
    return page;
}

QWidget* frmOptions::buildColourPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    // Frame, swatches in it and the label of each.
    const struct {
        const char* frame;
        int number;
        std::vector<std::pair<int, int>> swatches;
    } frames[] = {{"fraText", 1051, {{0, 1052}, {1, 1053}}},
                  {"fraCurrentMenu", 1054, {{2, 1052}, {3, 1053}}},
                  {"fraOtherItems", 1055, {{6, 1056}, {4, 1057}, {5, 1059}}}};
    // The swatch indices 0 to 6 each appear once across the three frames, so all seven slots of
    // swatches_ and swatchLabels_ get filled. Index 6 comes first in the last frame, so the order
    // on screen is not index order. The first two frames share label numbers 1052 and 1053.
    for (const auto& shape : frames) {
        QGroupBox* frame = addGroup(column, shape.frame, shape.number);
        auto* row = new QHBoxLayout(frame);
        for (const auto& [swatch, label] : shape.swatches) {
            auto* button = new QPushButton(frame);
            button->setObjectName(QStringLiteral("lblColorChange%1").arg(swatch));
            SetStringNumber(button, 9999);
            button->setFixedSize(40, 22);
            auto* caption = new QLabel(frame);
            caption->setObjectName(QStringLiteral("lblColorName%1").arg(swatch));
            SetStringNumber(caption, label);
            // The lambda keeps the swatch index, so chooseColour learns which of the seven colours
            // is being set.
            connect(button, &QPushButton::clicked, this, [this, swatch] { chooseColour(swatch); });
            swatches_[static_cast<std::size_t>(swatch)] = button;
            swatchLabels_[static_cast<std::size_t>(swatch)] = caption;
            row->addWidget(button);
            row->addWidget(caption);
            row->addSpacing(12);
        }
        row->addStretch();
    }
    QGroupBox* font = addGroup(column, "fraFont", 1065);
    auto* rows = new QVBoxLayout(font);
    // The font group's check box is bound like the other boxes. lblFontName_ gets no text here.
    addCheck(rows, "chkApplyFontToCmdProperty", 1066, &OptionValues::applyFontToCmdProperty);
    auto* fontRow = new QHBoxLayout;
    lblFontName_ = new QLabel(font);
    lblFontName_->setObjectName(QStringLiteral("lblFontName"));
    auto* change = new QPushButton(font);
    change->setObjectName(QStringLiteral("cmdChangeFont"));
    SetStringNumber(change, 1044);
    connect(change, &QPushButton::clicked, this, &frmOptions::changeFont);
    fontRow->addWidget(lblFontName_, 1);
    fontRow->addWidget(change);
    rows->addLayout(fontRow);
    column->addStretch();
    return page;
}

QWidget* frmOptions::buildOperationPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    QGroupBox* complete = addGroup(column, "fraAutoComplete", 1101);
    auto* completeBoxes = new QVBoxLayout(complete);
    addCheck(completeBoxes, "chkAutoChangeTitle", 1102, &OptionValues::autoChangeTitle);
    chkRemoveExtension_ =
        addCheck(completeBoxes, "chkRemoveExtension", 1103, &OptionValues::removeExtension);
    addCheck(completeBoxes, "chkAutoCreateCommand", 1104, &OptionValues::autoCreateCommand);
    QGroupBox* misc = addGroup(column, "fraMisc", 1074);
    auto* miscBoxes = new QVBoxLayout(misc);
    addCheck(miscBoxes, "chkSearchForNetworkPaths", 1107, &OptionValues::searchForNetworkPaths);
    addCheck(miscBoxes, "chkSearchForRemovablePaths", 1108, &OptionValues::searchForRemovablePaths);
    addCheck(miscBoxes, "chkAlwaysRestartTC", 1121, &OptionValues::alwaysRestartTC);
    auto* encoding = new QHBoxLayout;
    auto* lblCodePage = new QLabel(misc);
    lblCodePage->setObjectName(QStringLiteral("lblCodePage"));
    SetStringNumber(lblCodePage, str::kFilesEncoding);
    cboCodePage_ = new QComboBox(misc);
    cboCodePage_->setObjectName(QStringLiteral("cboCodePage"));
    SetNamedBy(cboCodePage_, lblCodePage);
    // The first choice has empty data, so choosing it writes an empty codePage. Its text puts the
    // machine's ANSI code page name into the automatic-encoding string.
    const std::string machine = session_.platform().host().ansiCodePage();
    cboCodePage_->addItem(
        QString::fromStdString(InsertText(text(str::kAutomaticEncoding), machine)), QString());
    for (const char* name : OfferedCodePages()) {
        cboCodePage_->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    // A code page named by hand stays a choice.
    const QString stored = QString::fromStdString(values_.codePage);
    // MatchFixedString compares without regard to case, so a stored name that differs from an
    // offered one only in case adds nothing. An empty stored name means the automatic choice and
    // adds nothing either. Like the icon sizes, this reads values_ when the page is built.
    if (!stored.isEmpty() &&
        cboCodePage_->findData(stored, Qt::UserRole, Qt::MatchFixedString) < 0) {
        cboCodePage_->addItem(stored, stored);
    }
    connect(cboCodePage_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The item's data, not its shown text, becomes codePage, because the automatic item's text
        // is a whole sentence.
        values_.codePage = cboCodePage_->itemData(index).toString().toStdString();
        changed();
    });
    encoding->addWidget(lblCodePage);
    encoding->addWidget(cboCodePage_, 1);
    miscBoxes->addLayout(encoding);
    fraExport_ = addGroup(column, "fraExport", 1111);
    auto* exportBoxes = new QVBoxLayout(fraExport_);
    addCheck(exportBoxes, "chkAlwaysExport", 1112, &OptionValues::alwaysExport);
    chkAlwaysRemindMe_ =
        addCheck(exportBoxes, "chkAlwaysRemindMe", 1113, &OptionValues::alwaysRemindMe);
    column->addStretch();
    return page;
}

QWidget* frmOptions::buildLanguagePage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    QGroupBox* language = addGroup(column, "fraChangeLanguage", 1089);
    auto* rows = new QVBoxLayout(language);
    optUseDefaultLanguage_ = new QRadioButton(language);
    optUseDefaultLanguage_->setObjectName(QStringLiteral("optUseDefaultLanguage"));
    SetStringNumber(optUseDefaultLanguage_, 1090);
    optUseOtherLanguage_ = new QRadioButton(language);
    optUseOtherLanguage_->setObjectName(QStringLiteral("optUseOtherLanguage"));
    SetStringNumber(optUseOtherLanguage_, 1091);
    // Both radio buttons share one handler, and the button that was clicked decides the setting:
    // it is true only for the default button. The buttons have the same parent, so Qt keeps
    // exactly one of them checked.
    for (QRadioButton* option : {optUseDefaultLanguage_, optUseOtherLanguage_}) {
        connect(option, &QRadioButton::clicked, this, [this, option] {
            values_.useDefaultLanguage = option == optUseDefaultLanguage_;
            changed();
        });
    }
    txtLanguageFilePath_ = new QLineEdit(language);
    txtLanguageFilePath_->setObjectName(QStringLiteral("txtLanguageFilePath"));
    // Like the separator caption, the path field's events also pass through eventFilter.
    txtLanguageFilePath_->installEventFilter(this);
    // The path field has no label of its own, so it is named by the other-language button.
    SetNamedBy(txtLanguageFilePath_, optUseOtherLanguage_);
    // A typed path is stored as it stands, one keystroke at a time. browseLanguageFile is the
    // other way to set the path.
    connect(txtLanguageFilePath_, &QLineEdit::textEdited, this, [this](const QString& path) {
        values_.languageFile = path.toStdString();
        changed();
    });
    cmdBrowseForLangFile_ = new QPushButton(QStringLiteral(">>"), language);
    cmdBrowseForLangFile_->setObjectName(QStringLiteral("cmdBrowseForLangFile"));
    connect(cmdBrowseForLangFile_, &QPushButton::clicked, this, &frmOptions::browseLanguageFile);
    auto* path = new QHBoxLayout;
    // The 20-pixel spacing indents the path field under the radio buttons.
    path->addSpacing(20);
    path->addWidget(txtLanguageFilePath_, 1);
    path->addWidget(cmdBrowseForLangFile_);
    rows->addWidget(optUseDefaultLanguage_);
    rows->addWidget(optUseOtherLanguage_);
    rows->addLayout(path);
    column->addStretch();
    return page;
}

}  // namespace vexlo::gui
