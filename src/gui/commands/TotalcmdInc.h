#pragma once

#include <QMenu>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>

#include "core/commands/CommandList.h"

class QFrame;

namespace vexlo {
class Session;
}

namespace vexlo::gui {

class CommandRowDelegate;

class CommandListModel;
class cSplitter;

// The command browser: the category list ("ListView2") beside the command list ("ListView1"),
// divided by a splitter bar. It shows the records of a command list it does not own: one
// category, or across all categories the commands a filter lets through. A pick of a command
// (double-click, Enter or Space) is reported through itemAdding; an unused command becomes
// used.
class TotalcmdInc : public QWidget {
    Q_OBJECT

public:
    TotalcmdInc(CommandList& list, Session& session, std::function<void()> beep,
                QWidget* parent = nullptr);
    ~TotalcmdInc() override;

    // The list was loaded again: new categories, the category menu, and "All" shown.
    void listLoaded();
    // Shows the current category or filter again after the statuses changed, keeping the
    // current row's position.
    void refreshView();
    // Shows the category of a row of the category list (0: "All") and drops any filter.
    void showCategory(int categoryRow);
    void selectAllCategory();
    // Lists the commands of every category that hold each word of `text`; with `unusedOnly`
    // only unused ones. Empty text without unusedOnly shows the current category again.
    void setFilter(const QString& text, bool unusedOnly);
    bool filtering() const { return filtering_; }
    // Selects the next listed row from `position` (0-based) on whose record contains `text`
    // and returns its position + 1; 0 when none does (nothing changes then).
    std::size_t quickSearch(const QString& text, std::size_t position);
    // Moves the focus between the two lists.
    void toggleFocus();
    // Header rows take the comment colour again.
    void applyColours();
    void retranslate();

    // Splitter position and column order and widths from the settings, and back.
    void restoreSettings();
    void saveSettings();

    QTreeView* commandView() const { return listView1_; }
    QTreeWidget* categoryView() const { return listView2_; }
    CommandListModel* model() const { return model_; }
    QMenu* categoryMenu() const { return mnuCategory_; }
    // The record of the current command row; 0 when none.
    std::size_t currentRecord() const;

signals:
    // A command was picked: its name and description.
    void itemAdding(const std::string& name, const std::string& description);
    // The browser left the filter on its own (a category was chosen).
    void filterDropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();
    void openCategoryMenu(const QPoint& globalPosition);
    // A category menu entry: its header row in the "All" list at the top.
    void jumpToHeader(std::size_t header);
    void selectRow(int row, QAbstractItemView::ScrollHint hint);
    int currentCategoryRow() const;
    double dotsPerInch() const;

    CommandList& list_;
    Session& session_;
    std::function<void()> beep_;
    QWidget* container_;
    QTreeWidget* listView2_;
    QFrame* frame1_;
    QTreeView* listView1_;
    CommandListModel* model_;
    cSplitter* splitter_;
    QMenu* mnuCategory_;
    bool filtering_ = false;
    CommandRowDelegate* rows_ = nullptr;  // marks filter matches, draws grid lines
    QString filterText_;
    bool unusedOnly_ = false;
};

}  // namespace vexlo::gui
