#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/config/Options.h"
#include "core/config/ProgramMode.h"
#include "core/config/Session.h"

namespace vexlo::gui {

// The Options dialog: five pages of the current mode's settings. The controls show an
// OptionValues that the core's rules keep consistent; Apply hands it to the core, which
// writes what changed. Font and colour dialogs, and the question before the code page
// changes, come from outside so that tests can answer them.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    struct Hooks {
        // Runs before a new code page is taken (the save prompt); false keeps the old one.
        std::function<bool()> confirmCodePage;
        // Whether the tree shows the files' own icons now.
        std::function<bool()> fileIconsInUse;
        // After every Apply: the window shows what changed.
        std::function<void(const ApplyOutcome&)> applied;
        // The font and colour dialogs; nothing when cancelled. Defaults: Qt's dialogs.
        std::function<std::optional<FontChoice>(const FontChoice&)> chooseFont;
        std::function<std::optional<long>(long colour)> chooseColour;
    };

    // Reloads the settings from the file and shows them; opens on the page shown last.
    frmOptions(Session& session, ProgramMode mode, Hooks hooks, QWidget* parent = nullptr);

    OptionsPage currentPage() const;
    void showPage(OptionsPage page);
    // What the controls show.
    const OptionValues& values() const { return values_; }
    // Runs Apply; false when the settings could not be written.
    bool apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLayoutPage();
    QWidget* buildIconsPage();
    QWidget* buildColourPage();
    QWidget* buildOperationPage();
    QWidget* buildLanguagePage();
    QCheckBox* addCheck(QLayout* layout, const char* name, int number, bool OptionValues::*value);
    QGroupBox* addGroup(QLayout* layout, const char* name, int number);

    // Shows values_ in the controls without reporting the changes.
    void showValues();
    void showIconPreview();
    void showFont();
    void changed();
    void restorePageDefault();
    void chooseColour(int swatch);
    void changeFont();
    void changeNodePicture();
    void browseLanguageFile();
    void ok();
    std::string text(int number) const { return session_.getString(number); }
    QString qtext(int number) const { return QString::fromStdString(text(number)); }

    Session& session_;
    ProgramMode mode_;
    Hooks hooks_;
    OptionValues values_;
    OptionValues applied_;  // as loaded or last applied
    bool showing_ = false;
    std::string lastPictureFolder_;

    QTabWidget* tbsOptions_ = nullptr;
    QCheckBox* chkShowFileIcon_ = nullptr;
    QLabel* lblSeparatorCaption_ = nullptr;
    QLineEdit* txtSeparatorCaption_ = nullptr;
    QComboBox* cboIconsSize_ = nullptr;
    QPushButton* cmdChangeTvwIcon_ = nullptr;
    QTreeWidget* tvwIcons_ = nullptr;
    std::array<QPushButton*, 7> swatches_{};
    std::array<QLabel*, 7> swatchLabels_{};
    QLabel* lblFontName_ = nullptr;
    QCheckBox* chkRemoveExtension_ = nullptr;
    QCheckBox* chkAlwaysRemindMe_ = nullptr;
    QGroupBox* fraExport_ = nullptr;
    QComboBox* cboCodePage_ = nullptr;
    QRadioButton* optUseDefaultLanguage_ = nullptr;
    QRadioButton* optUseOtherLanguage_ = nullptr;
    QLineEdit* txtLanguageFilePath_ = nullptr;
    QPushButton* cmdBrowseForLangFile_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    std::vector<std::pair<QCheckBox*, bool OptionValues::*>> checks_;
};

}  // namespace vexlo::gui
