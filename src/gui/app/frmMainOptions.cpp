// The Options dialog from the main window, and the settings it changes applied to the window.
#include <QEvent>
#include <QTreeView>

#include "core/config/LanguageCheck.h"
#include "core/files/DocumentCommands.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/commands/TotalcmdInc.h"
#include "gui/commands/frmChooseCommand.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/TreeLines.h"
#include "gui/options/frmOptions.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

// The property fields that take the configured font.
const char* const kPropertyFields[] = {"txtCommand",     "txtParameters", "txtStartPath",
                                       "txtIconFile",    "txtToolTip",    "cboWindowState",
                                       "cboShortcutKeys"};

}  // namespace

// The dialog reaches back into the main window only through these hooks: the code-page
// confirmation, the file-icon query, the apply callback and the shared font and colour choosers.
std::unique_ptr<frmOptions> frmMain::makeOptionsDialog() {
    frmOptions::Hooks hooks;
    hooks.confirmCodePage = [this] {
        // Unsaved edits are saved or dropped before the file is read in another code page.
        SavePromptAnswer answer = SavePromptAnswer::Cancel;
        // answer starts as Cancel, so if SavePrompt never hands back a value, the code-page change
        // is refused.
        guarded([&] { answer = SavePrompt(context()); });
        return answer != SavePromptAnswer::Cancel;
    };
    hooks.fileIconsInUse = [this] { return fileIconsShown_; };
    // Display settings are reapplied on every apply. Direction and window labels are redone only
    // on a language change or while ShowBkColor is on. Icons are cleared only for IconChange::Now,
    // and the document is read again after a code-page change that confirmCodePage allowed.
    hooks.applied = [this](const ApplyOutcome& outcome) {
        applyDisplaySettings();
        if (outcome.languageChanged || session_.settings().flag(Setting::ShowBkColor)) {
            applyLanguageDirection();
            RelabelAllWindows([this](int number) { return text(number); });
        }
        if (outcome.icons == IconChange::Now) {
            ClearfrmMainIcons();
        }
        if (outcome.codePageChanged) {
            readDocument();
        }
    };
    hooks.chooseFont = chooseFont_;
    hooks.chooseColour = chooseColour_;
    return std::make_unique<frmOptions>(session_, mode_.mode, std::move(hooks), this);
}

void frmMain::showOptions() {
    // Kept from before the dialog, so the chooser's browser is recoloured afterwards only if the
    // comment colour really changed.
    const long commentColour = session_.settings().integer(Setting::CommentForeColor);
    // The dialog comes in front of an always-on-top window while it is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // show() is needed because changing the window flag hides the window.
    show();
    {
        const std::unique_ptr<frmOptions> dialog = makeOptionsDialog();
        dialog->exec();
    }
    // The inner scope has already destroyed the dialog, so the stay-on-top state is applied only
    // once it is gone.
    applyAlwaysOnTop();
    if (chooser_ != nullptr &&
        commentColour != session_.settings().integer(Setting::CommentForeColor)) {
        chooser_->browser()->applyColours();
    }
    treeView_->setFocus();
}

// Called from the apply hook. It pushes borders, separator captions, tree lines, icon display,
// chooser colours and fonts from the current settings onto the window.
void frmMain::applyDisplaySettings() {
    const Settings& settings = session_.settings();
    treeView_->setFrameShape(settings.flag(Setting::FixedBorders) ? QFrame::StyledPanel
                                                                  : QFrame::NoFrame);
    treeView_->setFrameShadow(settings.flag(Setting::FlatUserInterface) ? QFrame::Plain
                                                                        : QFrame::Sunken);
    // Separators show the caption of the settings; the root its caption in the language.
    const std::string separator = settings.text(Setting::SeparatorCaption);
    // Only separators whose text differs are touched, and their image and expanded state are
    // passed back unchanged, so a repeat call changes nothing.
    document_.forEachNode([&](MenuNode& node) {
        if (node.isSeparator() && node.text != separator) {
            document_.setNodeLook(node, separator, node.image, node.expanded);
        }
    });
    // The lines style is made once and kept; later calls only switch its lines on or off.
    if (treeLines_ == nullptr) {
        treeLines_ = new TreeLinesStyle;
        treeLines_->setParent(this);  // outlives the tree
        treeView_->setStyle(treeLines_);
    }
    treeLines_->setLines(settings.flag(Setting::MenuTreeShowLines));
    model_->showSettingsChanged(settings.flag(Setting::MenuTreeShowIcons));
    treeView_->viewport()->update();
    if (chooser_ != nullptr) {
        chooser_->browser()->applyColours();
    }
    applyPropertyFonts();
}

// The tree and the chooser's command view get the configured font with true. The seven property
// fields get ApplyFontToCmdProperty as that argument instead.
void frmMain::applyPropertyFonts() {
    const FontChoice font = ConfiguredFont(session_.settings());
    ApplyFont(treeView_, font, true);
    const bool fieldsToo = session_.settings().flag(Setting::ApplyFontToCmdProperty);
    for (const char* name : kPropertyFields) {
        ApplyFont(pane_->findChild<QWidget*>(QString::fromLatin1(name)), font, fieldsToo);
    }
    if (chooser_ != nullptr) {
        ApplyFont(chooser_->browser()->commandView(), font, true);
    }
}

// Direction follows CheckLanguage. The control background gets the BackgroundColor setting only
// while ShowBkColor is on, and nullopt otherwise.
void frmMain::applyLanguageDirection() {
    ApplyLanguageDirection(CheckLanguage(session_));
    const Settings& settings = session_.settings();
    SetControlBackground(
        settings.flag(Setting::ShowBkColor)
            ? std::optional<QColor>(ColorFromSetting(settings.integer(Setting::BackgroundColor)))
            : std::nullopt);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The base handler runs first. The actions_ test skips a LanguageChange that arrives before
    // the actions exist.
    if (event->type() == QEvent::LanguageChange && actions_ != nullptr) {
        showCodeSetTexts();
    }
}

void frmMain::showCodeSetTexts() {
    actions_->retranslate();
    pane_->retranslate();
    if (chooser_ != nullptr) {
        chooser_->retranslate();
    }
    // Item 0 takes string 3071, item 1 takes 3072, and any further item takes 3110.
    for (int i = 0; i < modeBox_->count(); ++i) {
        modeBox_->setItemText(i, QString::fromStdString(text(i == 0   ? 3071
                                                             : i == 1 ? 3072
                                                                      : 3110)));
    }
    // The root's caption is the language's; the document stays as it was.
    MenuNode& root = document_.root();
    const std::string caption = text(DescribeMode(mode_.mode).rootCaption);
    // The root is relabelled only when its caption differs, keeping its image and expanded state.
    if (root.text != caption) {
        document_.setNodeLook(root, caption, root.image, root.expanded);
    }
    applyPropertyFonts();
    updateTitle();
}

}  // namespace vexlo::gui
