#pragma once

#include <QDialog>
#include <string>

#include "core/commands/IncExport.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace vexlo {
class MenuDocument;
class Session;
}  // namespace vexlo

namespace vexlo::gui {

// The options of the export to totalcmd.inc, with a preview of the block it writes. OK fills in
// the options and saves them as settings; Cancel leaves both as they were.
class frmExport : public QDialog {
    Q_OBJECT

public:
    // `hotkeysCallEntries`: hotkey lines of the settings file call Start-menu entries (the
    // hotkey option applies only then).
    frmExport(Session& session, const MenuDocument& document, bool hotkeysCallEntries,
              IncExportOptions& options, QWidget* parent = nullptr);

    QListWidget* previewList() const { return lstPreview_; }

private:
    void rebuildPreview();
    void prefixEdited(const QString& text);
    void prefixChanged();
    void categoryChanged(const QString& text);
    void confirm();
    // A typed character the box does not take as it is: replaced, or refused with a beep.
    // False for a character it takes and for keys that type nothing.
    bool filterTyped(QLineEdit& box, const QKeyEvent& key);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    const MenuDocument& document_;
    IncExportOptions& options_;
    IncExportOptions working_;
    std::string loadedCategory_;
    QListWidget* lstPreview_;
    QCheckBox* chkExportCommandOnly_;
    QCheckBox* chkAddCodeToDescription_;
    QCheckBox* chkUpdateMainHotkeys_;
    QLineEdit* txtCmdPrefix_;
    QLineEdit* txtCmdCategory_;
};

}  // namespace vexlo::gui
