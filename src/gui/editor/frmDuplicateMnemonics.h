#pragma once

#include <QDialog>
#include <QListWidget>
#include <functional>
#include <string>

#include "core/config/Session.h"

namespace vexlo::gui {

// The results of the mnemonic check, shown without blocking: one row per entry found (the
// node's key and full text), groups parted by separator rows. The row made current is the
// entry the main window shows; a separator row passes the turn on to its neighbour.
class frmDuplicateMnemonics : public QDialog {
    Q_OBJECT

public:
    // The session gives the separator caption and keeps the window's position (in the section
    // of the mode in use when the window opens and closes).
    frmDuplicateMnemonics(Session& session, QWidget* parent = nullptr);

    // Empties the list (the window is reused by every check).
    void clear();
    void addRow(const std::string& key, const std::string& text);
    void addSeparatorRow();
    // Removes the last row when asked, then makes every row current in turn, as a click on
    // each would, and the first once more.
    void showResult(bool removeLastRow);
    // Shows the window at its stored position when it was closed.
    void present();

    QListWidget* list() const { return listView1_; }
    // The key of a row; empty for a separator row.
    std::string keyOf(int row) const;

    void done(int result) override;

signals:
    // A row became current: the key of its entry.
    void rowSelected(const std::string& key);
    // Cancel or the window's close button: the highlights go.
    void cancelled();

private:
    bool isSeparator(int row) const;
    void followCurrentRow(int row);
    void restorePosition();
    void savePosition();

    Session& session_;
    QListWidget* listView1_;
    int currentRow_ = -1;
};

}  // namespace vexlo::gui
