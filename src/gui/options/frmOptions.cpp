#include "gui/options/frmOptions.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/LanguageCheck.h"
#include "core/config/SettingsRoutines.h"
#include "core/config/cRegistry.h"
#include "core/i18n/FileFilters.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// The page shown last, for the whole run.
int lastPage = 0;

constexpr const char* kPageNames[] = {"layout", "icons", "color-and-font", "operation", "language"};

// Pictures larger than this are refused for a node.
constexpr int kLargestPicture = 48;

// The preview's nodes: picture key, name, and the icon key's number.
struct PreviewNode {
    const char* key;
    int name;
    int icon;
};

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

long ColourValue(const QColor& colour) {
    return colour.red() + 256L * colour.green() + 65536L * colour.blue();
}

// A system colour as the colour dialog starts from it: the first two swatches through the
// registry's colour scheme, as Windows has it; otherwise the palette's colour.
long InitialColour(Session& session, int swatch, long value) {
    if (value < 0 && swatch <= 1) {
        cRegistry registry(session.platform().registry());
        const std::string scheme = registry.ReadValue("HKEY_CURRENT_USER\\Control Panel\\Colors",
                                                      swatch == 0 ? "WindowText" : "Window");
        std::vector<long> parts;
        for (const std::string_view part : SplitAt(scheme, ' ')) {
            if (const auto number = ParseWholeNumber(part)) {
                parts.push_back(*number);
            }
        }
        if (!IsAbsent(scheme) && parts.size() == 3) {
            return parts[0] + 256L * parts[1] + 65536L * parts[2];
        }
    }
    return ColourValue(ColorFromSetting(value));
}

}  // namespace

frmOptions::frmOptions(Session& session, ProgramMode mode, Hooks hooks, QWidget* parent)
    : QDialog(parent), session_(session), mode_(mode), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmOptions"));
    SetStringNumber(this, str::kOptions);
    setModal(true);
    if (!hooks_.chooseFont) {
        hooks_.chooseFont = [this](const FontChoice& font) -> std::optional<FontChoice> {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, FontOf(font, true), this);
            if (!ok) {
                return std::nullopt;
            }
            FontChoice choice = ChoiceOf(chosen, font.script);
            choice.size = std::clamp(choice.size, 8L, 72L);
            return choice;
        };
    }
    if (!hooks_.chooseColour) {
        hooks_.chooseColour = [this](long colour) -> std::optional<long> {
            const QColor chosen = QColorDialog::getColor(ColorFromSetting(colour), this);
            return chosen.isValid() ? std::optional<long>(ColourValue(chosen)) : std::nullopt;
        };
    }

    // Each opening starts from the file.
    LoadSettings(session_);
    session_.applyLanguageSettings();
    values_ = ReadOptions(session_);
    applied_ = values_;

    tbsOptions_ = new QTabWidget(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions_->addTab(buildLayoutPage(), QString());
    tbsOptions_->addTab(buildIconsPage(), QString());
    tbsOptions_->addTab(buildColourPage(), QString());
    tbsOptions_->addTab(buildOperationPage(), QString());
    tbsOptions_->addTab(buildLanguagePage(), QString());
    SetTabStringNumbers(tbsOptions_, {1002, 1003, 1004, 1005, 1006});
    SetStringNumber(tbsOptions_, str::kOptions);
    for (int i = 0; i < kOptionsPageCount; ++i) {
        tbsOptions_->widget(i)->setObjectName(QStringLiteral("picOptions%1").arg(i));
    }

    auto* cmdRestoreDefault = new QPushButton(this);
    cmdRestoreDefault->setObjectName(QStringLiteral("cmdRestoreDefault"));
    SetStringNumber(cmdRestoreDefault, str::kPageDefault);
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    SetStringNumber(cmdOK_, str::kOK);
    cmdOK_->setDefault(true);
    auto* cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    SetStringNumber(cmdCancel, str::kCancel);
    cmdApply_ = new QPushButton(this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    SetStringNumber(cmdApply_, str::kApply);
    connect(cmdRestoreDefault, &QPushButton::clicked, this, &frmOptions::restorePageDefault);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &frmOptions::apply);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRestoreDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsOptions_);
    layout->addLayout(buttons);

    // Mode-dependent controls.
    const OptionsLayout shown = OptionsLayoutFor(mode_);
    fraExport_->setVisible(shown.exportFrame);
    lblSeparatorCaption_->setVisible(shown.separatorControls);
    txtSeparatorCaption_->setVisible(shown.separatorControls);
    swatches_[4]->setVisible(shown.separatorControls);
    swatchLabels_[4]->setVisible(shown.separatorControls);

    ApplyLanguageDirection(CheckLanguage(session_));
    ApplyLanguage(*this, session_.getString);
    // The swatches have no caption: their frame and label name them.
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const auto* frame = qobject_cast<QGroupBox*>(swatches_[i]->parentWidget());
        swatches_[i]->setAccessibleName(
            WithoutMnemonic((frame != nullptr ? frame->title() + QLatin1Char(' ') : QString()) +
                            swatchLabels_[i]->text()));
    }
    cmdBrowseForLangFile_->setAccessibleName(qtext(str::kChooseLanguageFile));
    cmdBrowseForLangFile_->setToolTip(qtext(str::kChooseLanguageFile));

    showValues();
    connect(tbsOptions_, &QTabWidget::currentChanged, this, [](int index) { lastPage = index; });
    tbsOptions_->setCurrentIndex(lastPage);
    cmdApply_->setEnabled(false);
}

QGroupBox* frmOptions::addGroup(QLayout* layout, const char* name, int number) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(name));
    SetStringNumber(group, number);
    layout->addWidget(group);
    return group;
}

QCheckBox* frmOptions::addCheck(QLayout* layout, const char* name, int number,
                                bool OptionValues::*value) {
    auto* check = new QCheckBox(this);
    check->setObjectName(QString::fromLatin1(name));
    SetStringNumber(check, number);
    layout->addWidget(check);
    checks_.emplace_back(check, value);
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
    txtSeparatorCaption_->installEventFilter(this);
    SetNamedBy(txtSeparatorCaption_, lblSeparatorCaption_);
    connect(txtSeparatorCaption_, &QLineEdit::textEdited, this, [this](const QString& caption) {
        values_.separatorCaption = caption.toStdString();
        changed();
    });
    separator->addWidget(lblSeparatorCaption_);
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
    SetNamedBy(cboIconsSize_, lblSize);
    // A stored size the box does not offer stays one of its choices.
    for (const long choice : IconSizeChoices(values_.iconsSize)) {
        cboIconsSize_->addItem(QString::number(choice), QVariant::fromValue<qlonglong>(choice));
    }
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
    for (const PreviewNode& node : PreviewNodes(mode_)) {
        auto* item = new QTreeWidgetItem(tvwIcons_, {qtext(node.name)});
        item->setData(0, Qt::UserRole, node.icon);
        item->setData(0, Qt::UserRole + 1, QString::fromLatin1(node.key));
    }
    tvwIcons_->setCurrentItem(tvwIcons_->topLevelItem(0));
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
    const std::string machine = session_.platform().host().ansiCodePage();
    cboCodePage_->addItem(
        QString::fromStdString(InsertText(text(str::kAutomaticEncoding), machine)), QString());
    for (const char* name : OfferedCodePages()) {
        cboCodePage_->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    // A code page named by hand stays a choice.
    const QString stored = QString::fromStdString(values_.codePage);
    if (!stored.isEmpty() &&
        cboCodePage_->findData(stored, Qt::UserRole, Qt::MatchFixedString) < 0) {
        cboCodePage_->addItem(stored, stored);
    }
    connect(cboCodePage_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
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
    for (QRadioButton* option : {optUseDefaultLanguage_, optUseOtherLanguage_}) {
        connect(option, &QRadioButton::clicked, this, [this, option] {
            values_.useDefaultLanguage = option == optUseDefaultLanguage_;
            changed();
        });
    }
    txtLanguageFilePath_ = new QLineEdit(language);
    txtLanguageFilePath_->setObjectName(QStringLiteral("txtLanguageFilePath"));
    txtLanguageFilePath_->installEventFilter(this);
    SetNamedBy(txtLanguageFilePath_, optUseOtherLanguage_);
    connect(txtLanguageFilePath_, &QLineEdit::textEdited, this, [this](const QString& path) {
        values_.languageFile = path.toStdString();
        changed();
    });
    cmdBrowseForLangFile_ = new QPushButton(QStringLiteral(">>"), language);
    cmdBrowseForLangFile_->setObjectName(QStringLiteral("cmdBrowseForLangFile"));
    connect(cmdBrowseForLangFile_, &QPushButton::clicked, this, &frmOptions::browseLanguageFile);
    auto* path = new QHBoxLayout;
    path->addSpacing(20);
    path->addWidget(txtLanguageFilePath_, 1);
    path->addWidget(cmdBrowseForLangFile_);
    rows->addWidget(optUseDefaultLanguage_);
    rows->addWidget(optUseOtherLanguage_);
    rows->addLayout(path);
    column->addStretch();
    return page;
}

void frmOptions::showValues() {
    showing_ = true;
    const OptionStates states = StatesOf(values_);
    for (const auto& [check, value] : checks_) {
        check->setChecked(values_.*value);
    }
    chkShowFileIcon_->setEnabled(states.showFileIcon);
    chkRemoveExtension_->setEnabled(states.removeExtension);
    chkAlwaysRemindMe_->setEnabled(states.alwaysRemindMe);
    if (txtSeparatorCaption_->text().toStdString() != values_.separatorCaption) {
        txtSeparatorCaption_->setText(QString::fromStdString(values_.separatorCaption));
    }
    cboIconsSize_->setCurrentIndex(
        cboIconsSize_->findData(QVariant::fromValue<qlonglong>(values_.iconsSize)));
    cmdChangeTvwIcon_->setEnabled(states.changeIcon);
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const QColor colour = ColorFromSetting(values_.colours[i]);
        swatches_[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid palette(shadow);")
                .arg(colour.name()));
        swatches_[i]->setProperty("colour", QVariant::fromValue<qlonglong>(values_.colours[i]));
    }
    showFont();
    const int codePage = cboCodePage_->findData(QString::fromStdString(values_.codePage),
                                                Qt::UserRole, Qt::MatchFixedString);
    cboCodePage_->setCurrentIndex(std::max(codePage, 0));
    optUseDefaultLanguage_->setChecked(values_.useDefaultLanguage);
    optUseOtherLanguage_->setChecked(!values_.useDefaultLanguage);
    if (txtLanguageFilePath_->text().toStdString() != values_.languageFile) {
        txtLanguageFilePath_->setText(QString::fromStdString(values_.languageFile));
    }
    txtLanguageFilePath_->setEnabled(states.languagePath);
    cmdBrowseForLangFile_->setEnabled(states.languagePath);
    showIconPreview();
    showing_ = false;
}

void frmOptions::showIconPreview() {
    const int size = static_cast<int>(values_.iconsSize);
    tvwIcons_->setIconSize(QSize(size, size));
    for (int i = 0; i < tvwIcons_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tvwIcons_->topLevelItem(i);
        const std::string key = item->data(0, Qt::UserRole + 1).toString().toStdString();
        const std::size_t icon = static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt() - 1);
        QIcon picture = NodePicture(key);
        if (!values_.useDefaultIcons && !IsAbsent(values_.icons[icon])) {
            const std::string host = session_.platform().paths().toHostPath(
                session_.paths().ExpandPath(values_.icons[icon]));
            if (!host.empty() && session_.platform().files().status(host).exists) {
                picture = QIcon(QString::fromStdString(host));
            }
        }
        item->setIcon(0, picture);
    }
}

void frmOptions::showFont() {
    lblFontName_->setText(QString::fromStdString(
        InsertText(InsertText(text(str::kFontDescription), values_.font.name),
                   std::to_string(values_.font.size))));
    lblFontName_->setFont(FontOf(values_.font, true));
}

void frmOptions::changed() {
    cmdApply_->setEnabled(true);
    showValues();
}

OptionsPage frmOptions::currentPage() const {
    return static_cast<OptionsPage>(tbsOptions_->currentIndex());
}

void frmOptions::showPage(OptionsPage page) {
    tbsOptions_->setCurrentIndex(static_cast<int>(page));
}

void frmOptions::restorePageDefault() {
    RestorePageDefault(values_, currentPage());
    changed();
    cmdOK_->setFocus();
}

void frmOptions::chooseColour(int swatch) {
    const auto index = static_cast<std::size_t>(swatch);
    const auto chosen =
        hooks_.chooseColour(InitialColour(session_, swatch, values_.colours[index]));
    if (chosen) {
        values_.colours[index] = *chosen & 0xFFFFFF;  // an ordinary colour
        changed();
    }
}

void frmOptions::changeFont() {
    if (const auto chosen = hooks_.chooseFont(values_.font)) {
        values_.font = *chosen;
        changed();
    }
}

void frmOptions::changeNodePicture() {
    QTreeWidgetItem* node = tvwIcons_->currentItem();
    if (node == nullptr) {
        return;
    }
    FileDialogRequest request;
    request.title = text(311);
    request.filter = FileFilter(session_.getString, {{3918, "*.ico;*.bmp"}, {3915, "*.*"}});
    request.initialFolder = lastPictureFolder_;
    const auto file = session_.platform().prompts().chooseFile(request);
    if (!file) {
        return;
    }
    lastPictureFolder_ = FolderOf(*file);
    changed();
    const std::string host = session_.platform().paths().toHostPath(*file);
    QImageReader reader(QString::fromStdString(host));
    const QSize size = reader.size();
    UserPrompts& prompts = session_.platform().prompts();
    if (!reader.canRead()) {
        prompts.showMessage({}, text(3040), PromptIcon::Error);
    } else if (size.width() > kLargestPicture || size.height() > kLargestPicture) {
        prompts.showMessage({}, text(3039), PromptIcon::Information);
    } else {
        values_.icons[static_cast<std::size_t>(node->data(0, Qt::UserRole).toInt() - 1)] = *file;
        showValues();
    }
    tvwIcons_->setFocus();
}

void frmOptions::browseLanguageFile() {
    FileDialogRequest request;
    request.title = text(str::kChooseLanguageFile);
    request.filter =
        FileFilter(session_.getString, {{str::kLanguageFiles, "*.lng"}, {3915, "*.*"}});
    request.initialFolder = session_.paths().programFolder() + "Languages\\";
    if (const auto file = session_.platform().prompts().chooseFile(request)) {
        values_.languageFile = *file;
        changed();
    }
}

bool frmOptions::apply() {
    if (!EqualsIgnoreCase(values_.codePage, applied_.codePage) && hooks_.confirmCodePage &&
        !hooks_.confirmCodePage()) {
        values_.codePage = applied_.codePage;
        showValues();
    }
    const bool fileIcons = hooks_.fileIconsInUse && hooks_.fileIconsInUse();
    const ApplyOutcome outcome = ApplyOptions(session_, applied_, values_, fileIcons);
    UserPrompts& prompts = session_.platform().prompts();
    if (outcome.icons == IconChange::NextStart) {
        prompts.showMessage({}, text(str::kIconsNextStart), PromptIcon::Information);
    }
    if (hooks_.applied) {
        hooks_.applied(outcome);
    }
    if (!outcome.saved) {
        prompts.showMessage(
            {},
            InsertText(InsertText(text(str::kCannotSave), session_.settingsFile()), outcome.error),
            PromptIcon::Error);
        cmdApply_->setEnabled(true);
        return false;
    }
    applied_ = values_;
    cmdApply_->setEnabled(false);
    return true;
}

void frmOptions::ok() {
    if (cmdApply_->isEnabled() && !apply()) {
        return;  // stays open, so the choices are not lost
    }
    accept();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            QTimer::singleShot(0, field, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexlo::gui
