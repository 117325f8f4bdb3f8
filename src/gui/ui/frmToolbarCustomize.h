#pragma once

#include <QDialog>
#include <QIcon>
#include <string>
#include <vector>

#include "core/config/ToolbarLayout.h"
#include "gui/ui/WindowLanguage.h"

class QToolButton;

namespace vexlo::gui {

// A button of the toolbar being customized, as its toggle shows it.
struct ToolbarToggle {
    ToolbarButton button;
    QIcon picture;  // none for a separator
    bool shown = true;
};

// The Customize Toolbar dialog: a row of toggles, one per toolbar button in order, pressed
// for a shown button and raised for a hidden one, with OK and Cancel. The dialog only
// reports; its owner applies each change and stores the list on OK.
class frmToolbarCustomize : public QDialog {
    Q_OBJECT

public:
    frmToolbarCustomize(std::vector<ToolbarToggle> toggles, QSize pictureSize,
                        const TextSource& text, QWidget* parent = nullptr);

    // The keys of the raised toggles, in toolbar order, joined by ",".
    std::string hiddenList() const;
    // The toggle of a button; null for a key the toolbar lacks.
    QToolButton* toggle(const std::string& key) const;

signals:
    // A toggle was pressed or raised; the list is the one hiddenList gives now.
    void hiddenListChanged(const QString& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<ToolbarToggle> toggles_;
    std::vector<QToolButton*> buttons_;
};

}  // namespace vexlo::gui
