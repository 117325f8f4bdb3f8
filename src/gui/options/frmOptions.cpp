/*
 * A modal options dialog that edits values_, a working copy read fresh from the settings file at
 * each opening. applied_ is the last state written. Each control change updates values_ and calls
 * changed(), which enables Apply and redraws every control from values_ through showValues().
 * apply() passes both copies to ApplyOptions, and only a successful save makes applied_ equal to
 * values_. Hooks let the caller replace the font and colour pickers, confirm a code-page switch,
 * report whether file icons are in use and receive the outcome; a missing picker falls back to a
 * Qt dialog.
 */
#include "gui/options/frmOptions.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Version.h"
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

// Packs red into the low byte, green into the middle and blue into the high byte. For example, red
// 255, green 128, blue 0 gives 255 + 32768 = 33023.
long ColourValue(const QColor& colour) {
    return colour.red() + 256L * colour.green() + 65536L * colour.blue();
}

// A system colour as the colour dialog starts from it: the first two swatches through the
// registry's colour scheme, as Windows has it; otherwise the palette's colour.
long InitialColour(Session& session, int swatch, long value) {
    // Only negative values, which are system colours, on swatch 0 or 1 read the registry. A scheme
    // such as "0 120 215" splits at spaces and packs to 0 + 30720 + 14090240 = 14120960.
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
        // Parts that are not numbers are dropped before the count, so the entry must be present
        // and give exactly three numbers. Anything else falls through to ColorFromSetting.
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
        // The default font picker opens Qt's font dialog at the current font. Cancelling gives
        // nullopt. The script of the old choice is kept, and the size is clamped to 8 through 72,
        // so 96 becomes 72.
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
            // Qt returns an invalid colour when its dialog is cancelled, and that becomes nullopt.
            return chosen.isValid() ? std::optional<long>(ColourValue(chosen)) : std::nullopt;
        };
    }

    // Each opening starts from the file.
    LoadSettings(session_);
    // The language settings are applied right after loading, so the captions set below use the
    // language from the file.
    session_.applyLanguageSettings();
    values_ = ReadOptions(session_);
    // applied_ starts equal to values_, so the first apply compares against what was loaded.
    applied_ = values_;

    tbsOptions_ = new QTabWidget(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    // The build order fixes the tab indexes that currentPage() and showPage() cast to OptionsPage.
    // The builders also create the controls used further down, such as fraExport_ and swatches_.
    tbsOptions_->addTab(buildLayoutPage(), QString());
    tbsOptions_->addTab(buildIconsPage(), QString());
    tbsOptions_->addTab(buildColourPage(), QString());
    tbsOptions_->addTab(buildOperationPage(), QString());
    tbsOptions_->addTab(buildLanguagePage(), QString());
    // The tab caption numbers are given in the same order as the pages.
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
    // Swatch 4 and its label are shown or hidden together with the separator caption controls.
    swatches_[4]->setVisible(shown.separatorControls);
    swatchLabels_[4]->setVisible(shown.separatorControls);

    ApplyLanguageDirection(CheckLanguage(session_));
    ApplyLanguage(*this, session_.getString);
    // The swatches have no caption: their frame and label name them.
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        // Each swatch's accessible name is its frame's title, a space and its label's text, passed
        // through WithoutMnemonic. These names are set after ApplyLanguage because they read the
        // finished captions.
        const auto* frame = qobject_cast<QGroupBox*>(swatches_[i]->parentWidget());
        swatches_[i]->setAccessibleName(
            WithoutMnemonic((frame != nullptr ? frame->title() + QLatin1Char(' ') : QString()) +
                            swatchLabels_[i]->text()));
    }
    cmdBrowseForLangFile_->setAccessibleName(qtext(str::kChooseLanguageFile));
    cmdBrowseForLangFile_->setToolTip(qtext(str::kChooseLanguageFile));

    showValues();
    connect(tbsOptions_, &QTabWidget::currentChanged, this, [](int index) { lastPage = index; });
    // Setting the index fires the connection above, which stores the same page again.
    tbsOptions_->setCurrentIndex(lastPage);
    // Apply is disabled last, after every set-up step, so nothing done while building leaves it
    // enabled.
    cmdApply_->setEnabled(false);
}

void frmOptions::showValues() {
    // showing_ is true only while this method is setting the controls from values_.
    showing_ = true;
    const OptionStates states = StatesOf(values_);
    for (const auto& [check, value] : checks_) {
        // checks_ pairs each checkbox with a pointer to a bool member of values_.
        check->setChecked(values_.*value);
    }
    chkShowFileIcon_->setEnabled(states.showFileIcon);
    chkRemoveExtension_->setEnabled(states.removeExtension);
    chkAlwaysRemindMe_->setEnabled(states.alwaysRemindMe);
    // The text is set only when it differs, because setText moves the cursor and drops the
    // selection in a field the user is typing in.
    if (txtSeparatorCaption_->text().toStdString() != values_.separatorCaption) {
        txtSeparatorCaption_->setText(QString::fromStdString(values_.separatorCaption));
    }
    // If no entry holds the icon size, findData gives -1 and the combo shows no selection.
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
    // The code page is matched without regard to case. An unknown one falls back to the first
    // entry through max(..., 0).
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
        // Each item holds a 1-based icon slot under Qt::UserRole and its key under UserRole + 1,
        // so slot 3 reads values_.icons[2].
        const std::size_t icon = static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt() - 1);
        QIcon picture = NodePicture(key);
        // A custom picture is used only when default icons are off, the slot is not absent, and
        // the expanded host path is non-empty and exists. Otherwise the node keeps NodePicture.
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
    // The description string takes two insertions, the font name first and then the size.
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
    // Only the values of the page on show return to their defaults.
    RestorePageDefault(values_, currentPage());
    changed();
    cmdOK_->setFocus();
}

void frmOptions::chooseColour(int swatch) {
    const auto index = static_cast<std::size_t>(swatch);
    const auto chosen =
        hooks_.chooseColour(InitialColour(session_, swatch, values_.colours[index]));
    if (chosen) {
        // For example, -1 & 0xFFFFFF gives 16777215, so no negative system-colour value can be
        // stored from the picker.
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
    request.title = text(str::kChangeIcon);
    request.filter = FileFilter(session_.getString, {{3918, "*.ico;*.bmp"}, {3915, "*.*"}});
    request.initialFolder = lastPictureFolder_;
    const auto file = session_.platform().prompts().chooseFile(request);
    if (!file) {
        return;
    }
    // The folder is remembered and Apply enabled before the picture is checked, so both happen
    // even when the picture is refused.
    lastPictureFolder_ = FolderOf(*file);
    changed();
    const std::string host = session_.platform().paths().toHostPath(*file);
    QImageReader reader(QString::fromStdString(host));
    const QSize size = reader.size();
    UserPrompts& prompts = session_.platform().prompts();
    // An unreadable file shows message 3040. A picture wider or taller than 48 pixels shows
    // message 3039. Only a picture that passes both checks is stored in the node's slot.
    if (!reader.canRead()) {
        prompts.showMessage(kProgramName, text(3040), PromptIcon::Error);
    } else if (size.width() > kLargestPicture || size.height() > kLargestPicture) {
        prompts.showMessage(kProgramName, text(3039), PromptIcon::Information);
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
    // The file dialog starts in the Languages subfolder of the program folder.
    request.initialFolder = session_.paths().programFolder() + "Languages\\";
    if (const auto file = session_.platform().prompts().chooseFile(request)) {
        values_.languageFile = *file;
        changed();
    }
}

bool frmOptions::apply() {
    // The hook is asked only when the code page differs, ignoring case, from the applied one. A
    // refusal restores the old code page, but the rest of the values are still applied.
    if (!EqualsIgnoreCase(values_.codePage, applied_.codePage) && hooks_.confirmCodePage &&
        !hooks_.confirmCodePage()) {
        values_.codePage = applied_.codePage;
        showValues();
    }
    // A missing hook counts as file icons not in use.
    const bool fileIcons = hooks_.fileIconsInUse && hooks_.fileIconsInUse();
    const ApplyOutcome outcome = ApplyOptions(session_, applied_, values_, fileIcons);
    UserPrompts& prompts = session_.platform().prompts();
    if (outcome.icons == IconChange::NextStart) {
        prompts.showMessage(kProgramName, text(str::kIconsNextStart), PromptIcon::Information);
    }
    if (hooks_.applied) {
        hooks_.applied(outcome);
    }
    // On a failed save, Apply stays enabled and applied_ is kept, so a later try compares against
    // the last state that was saved.
    if (!outcome.saved) {
        prompts.showMessage(
            kProgramName,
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
    // A disabled Apply means nothing is pending, so OK closes without writing.
    if (cmdApply_->isEnabled() && !apply()) {
        return;  // stays open, so the choices are not lost
    }
    accept();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            // A zero-delay timer runs selectAll after the focus event has been handled. Otherwise
            // the focus handling, such as a click placing the cursor, would undo the selection in
            // any line edit this filter watches.
            QTimer::singleShot(0, field, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vexlo::gui
