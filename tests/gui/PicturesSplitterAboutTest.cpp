/*
 * Exercises three GUI pieces with Qt Test. Picture lookups must draw visible, distinct and cached
 * icons for every key in the two key tables, and null icons for anything else. cSplitter is driven
 * through Panels, a 400 by 300 container inside a window whose bar and two panels the splitter
 * reparents and lays out. The splitter tests write positions, drag the bar with synthetic mouse
 * events, hide, swap, resize and move, and compare exact geometries; because the first splitter
 * created handles an oversized start differently, init resets that state before each slot. The
 * about box is built with a string callback and checked for its texts, object and accessible
 * names, and closing on OK.
 */
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "GuiTestMain.h"
#include "core/Version.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/cSplitter.h"
#include "gui/ui/frmAbout.h"

using vexlo::gui::cSplitter;

namespace {

// Eight node keys; the data-driven picture tests walk every entry of both tables.
const char* const kNodeKeys[] = {"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8"};
const char* const kToolbarKeys[] = {"a",
                                    "b",
                                    "c",
                                    "d",
                                    "e",
                                    "f",
                                    "g",
                                    "h",
                                    "i",
                                    "sr",
                                    "mode1",
                                    "mode2",
                                    "mode3",
                                    "help",
                                    "about",
                                    "browse-file",
                                    "browse-folder",
                                    "browse-command",
                                    "browse-icon",
                                    "placeholders"};

// Picks the node or the toolbar lookup, so one data row can name either set.
QIcon PictureFor(bool node, const std::string& key) {
    return node ? vexlo::gui::NodePicture(key) : vexlo::gui::ToolbarPicture(key);
}

// Converting to ARGB32 lets qAlpha read a real alpha value whatever format the pixmap had; returns
// on the first pixel that is not fully transparent, and false for an empty image.
bool HasVisiblePixels(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

// A container of 400 x 300 pixels inside a window, margins left 3, top 5, right 7, bottom 11,
// and a bar of 4 pixels: inside the margins 390 x 284.
constexpr int kBar = 4;

// Declaration order matters: window comes before container, which is its child, and bar, first and
// second are destroyed before container, so the container, their parent once CreateSplitter
// reparents them, never deletes them as children.
struct Panels {
    QWidget window;
    QWidget container{&window};
    QFrame bar;
    QWidget first;
    QWidget second;
    cSplitter splitter;

    // Container 400 x 300 at the window's origin; CreateSplitter gets direction, start position,
    // bar thickness kBar and the margins left 3, top 5, right 7, bottom 11.
    Panels(int direction, int start) {
        window.resize(500, 400);
        container.setGeometry(0, 0, 400, 300);
        splitter.CreateSplitter(&container, &bar, &first, &second, direction, start, kBar, 3, 5, 7,
                                11);
    }

    // The bar's coordinate along the split axis: x side by side, y stacked.
    int barPosition() const {
        return splitter.Direction() == cSplitter::kSideBySide ? bar.x() : bar.y();
    }
};

// The bar's background colour; the tests expect the container's colour at rest, Mid while pressed
// and Button after release.
QColor BarColour(const QWidget& bar) {
    return bar.palette().color(bar.backgroundRole());
}

// A hand-built event lets the test set the changing button and the held buttons separately, for
// example a move with the left button held but no press seen; sendEvent delivers it at once.
void SendMouse(QWidget& target, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, target.mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

}  // namespace

class PicturesSplitterAboutTest : public QObject {
    Q_OBJECT

private slots:
    // Without the reset, only the very first Panels of the run would count as the program's first
    // splitter, and firstSplitterPutsAnOversizedStartInTheMiddle depends on it.
    void init() { cSplitter::resetFirstSplitter(); }

    // ---- Pictures ----

    void picturesAreDrawn_data() {
        // One row per key: a flag choosing the set, then the key itself.
        QTest::addColumn<bool>("node");
        QTest::addColumn<QString>("key");
        for (const char* key : kNodeKeys) {
            QTest::addRow("node %s", key) << true << QString::fromLatin1(key);
        }
        for (const char* key : kToolbarKeys) {
            QTest::addRow("toolbar %s", key) << false << QString::fromLatin1(key);
        }
    }

    void picturesAreDrawn() {
        QFETCH(bool, node);
        QFETCH(QString, key);
        const QIcon icon = PictureFor(node, key.toStdString());
        QVERIFY(!icon.isNull());
        // Both sizes must come out at exactly the requested size and show visible pixels.
        for (int size : {16, 32}) {
            const QPixmap pixmap = icon.pixmap(size, size);
            QCOMPARE(pixmap.size(), QSize(size, size));
            QVERIFY2(HasVisiblePixels(pixmap), qPrintable(QStringLiteral("size %1").arg(size)));
        }
        // Rendered once: the second request hands out the same icon.
        QCOMPARE(PictureFor(node, key.toStdString()).cacheKey(), icon.cacheKey());
    }

    // A key mapped to the wrong file shows up as two keys with the same drawing.
    void everyKeyHasItsOwnPicture() {
        // Each 32-pixel image is compared with all earlier ones, 28 keys in all; the name in the
        // message shows which two match.
        std::map<QString, QImage> seen;
        const auto check = [&seen](bool node, const char* key) {
            const QString name =
                QString::fromLatin1(node ? "node " : "toolbar ") + QString::fromLatin1(key);
            const QImage image = PictureFor(node, key).pixmap(32, 32).toImage();
            for (const auto& [other, otherImage] : seen) {
                QVERIFY2(image != otherImage, qPrintable(name + QStringLiteral(" = ") + other));
            }
            seen.emplace(name, image);
        };
        for (const char* key : kNodeKeys) {
            check(true, key);
        }
        for (const char* key : kToolbarKeys) {
            check(false, key);
        }
    }

    void unknownKeysGiveEmptyIcons_data() {
        QTest::addColumn<bool>("node");
        QTest::addColumn<QString>("key");
        // Lookups are exact and per set: empty, out-of-range, wrong-case, other-set and file-like
        // keys all give a null icon.
        QTest::addRow("node empty") << true << QString();
        QTest::addRow("node i0") << true << QStringLiteral("i0");
        QTest::addRow("node i9") << true << QStringLiteral("i9");
        QTest::addRow("node upper case") << true << QStringLiteral("I1");
        QTest::addRow("node toolbar key") << true << QStringLiteral("a");
        QTest::addRow("toolbar node key") << false << QStringLiteral("i1");
        QTest::addRow("toolbar j") << false << QStringLiteral("j");
        QTest::addRow("toolbar mode4") << false << QStringLiteral("mode4");
        QTest::addRow("toolbar file name") << false << QStringLiteral("open");
    }

    void unknownKeysGiveEmptyIcons() {
        QFETCH(bool, node);
        QFETCH(QString, key);
        QVERIFY(PictureFor(node, key.toStdString()).isNull());
    }

    // ---- Splitter ----

    // Layout after creation and after SplitPosition writes, both directions.
    void layoutFollowsSplitPosition_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("start");
        // Rows with -1 check the layout straight after creation.
        QTest::addColumn<int>("position");  // -1: no write
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        const int side = cSplitter::kSideBySide;
        const int stacked = cSplitter::kStacked;
        // Side by side from 150: the bar sits at x 150, height 300 - 5 - 11 = 284; the first panel
        // runs from the left margin 3 to the bar, 147 wide; the second from 154 to 400 - 7 = 393,
        // 239 wide.
        QTest::addRow("side by side, created") << side << 150 << -1 << QRect(150, 5, 4, 284)
                                               << QRect(3, 5, 147, 284) << QRect(154, 5, 239, 284);
        QTest::addRow("side by side, moved right")
            << side << 150 << 200 << QRect(200, 5, 4, 284) << QRect(3, 5, 197, 284)
            << QRect(204, 5, 189, 284);
        QTest::addRow("side by side, moved left") << side << 150 << 40 << QRect(40, 5, 4, 284)
                                                  << QRect(3, 5, 37, 284) << QRect(44, 5, 349, 284);
        // No room left for the second panel: it moves but keeps its old width.
        QTest::addRow("side by side, moved to the edge")
            << side << 150 << 395 << QRect(395, 5, 4, 284) << QRect(3, 5, 392, 284)
            << QRect(399, 5, 239, 284);
        // Stacked from 120: bar and panels are 400 - 3 - 7 = 390 wide; the first panel is 120 - 5
        // = 115 high, the second runs from 124 to 300 - 11 = 289, 165 high.
        QTest::addRow("stacked, created") << stacked << 120 << -1 << QRect(3, 120, 390, 4)
                                          << QRect(3, 5, 390, 115) << QRect(3, 124, 390, 165);
        QTest::addRow("stacked, moved up") << stacked << 120 << 80 << QRect(3, 80, 390, 4)
                                           << QRect(3, 5, 390, 75) << QRect(3, 84, 390, 205);
        // Moved to 250, the second panel starts at 254 and ends at 289: 35 high.
        QTest::addRow("stacked, moved down") << stacked << 120 << 250 << QRect(3, 250, 390, 4)
                                             << QRect(3, 5, 390, 245) << QRect(3, 254, 390, 35);
    }

    void layoutFollowsSplitPosition() {
        QFETCH(int, direction);
        QFETCH(int, start);
        QFETCH(int, position);
        QFETCH(QRect, bar);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        Panels panels(direction, start);
        // Each SetSplitPosition must emit Resized exactly once.
        QSignalSpy resized(&panels.splitter, &cSplitter::Resized);
        QCOMPARE(panels.bar.parentWidget(), &panels.container);
        QCOMPARE(panels.first.parentWidget(), &panels.container);
        QCOMPARE(panels.second.parentWidget(), &panels.container);
        QCOMPARE(panels.bar.frameShape(), QFrame::NoFrame);
        // Besides geometry, the bar must be frameless, show the split cursor for its direction and
        // share the container's background at rest.
        QCOMPARE(panels.bar.cursor().shape(),
                 direction == cSplitter::kSideBySide ? Qt::SplitHCursor : Qt::SplitVCursor);
        QCOMPARE(BarColour(panels.bar),
                 panels.container.palette().color(panels.container.backgroundRole()));
        if (position >= 0) {
            panels.splitter.SetSplitPosition(position);
            QCOMPARE(resized.count(), 1);
        }
        QCOMPARE(panels.splitter.SplitPosition(), position >= 0 ? position : start);
        QCOMPARE(panels.bar.geometry(), bar);
        QCOMPARE(panels.first.geometry(), first);
        QCOMPARE(panels.second.geometry(), second);
        QVERIFY(!panels.bar.isHidden());
        QVERIFY(!panels.first.isHidden());
        QVERIFY(!panels.second.isHidden());
    }

    void hidingOnePanelLetsTheOtherFill_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("hideLeft");
        QTest::addRow("side by side, left hidden") << int(cSplitter::kSideBySide) << true;
        QTest::addRow("side by side, right hidden") << int(cSplitter::kSideBySide) << false;
        QTest::addRow("stacked, upper hidden") << int(cSplitter::kStacked) << true;
        QTest::addRow("stacked, lower hidden") << int(cSplitter::kStacked) << false;
    }

    void hidingOnePanelLetsTheOtherFill() {
        QFETCH(int, direction);
        QFETCH(bool, hideLeft);
        // SetSplitPosition(100) before hiding and 150 while hidden; on showing again the layout
        // matches the one at 150 taken before, so the position written last is applied when the
        // bar returns.
        Panels panels(direction, 150);
        const QRect barBefore = panels.bar.geometry();
        const QRect firstBefore = panels.first.geometry();
        const QRect secondBefore = panels.second.geometry();
        QWidget& hidden = hideLeft ? panels.first : panels.second;
        QWidget& shown = hideLeft ? panels.second : panels.first;

        panels.splitter.SetSplitPosition(100);
        if (hideLeft) {
            panels.splitter.SetLeftPanelVisible(false);
        } else {
            panels.splitter.SetRightPanelVisible(false);
        }
        // Hiding a panel also hides the bar but leaves the splitter as a whole visible.
        QCOMPARE(panels.splitter.LeftPanelVisible(), !hideLeft);
        QCOMPARE(panels.splitter.RightPanelVisible(), hideLeft);
        QVERIFY(panels.bar.isHidden());
        QVERIFY(hidden.isHidden());
        QVERIFY(!shown.isHidden());
        QVERIFY(panels.splitter.Visible());
        QCOMPARE(shown.geometry(), QRect(3, 5, 390, 284));

        // A position written meanwhile waits for the bar; the lone panel keeps filling.
        panels.splitter.SetSplitPosition(150);
        QCOMPARE(shown.geometry(), QRect(3, 5, 390, 284));

        if (hideLeft) {
            panels.splitter.SetLeftPanelVisible(true);
        } else {
            panels.splitter.SetRightPanelVisible(true);
        }
        QVERIFY(!panels.bar.isHidden());
        QVERIFY(!hidden.isHidden());
        QCOMPARE(panels.bar.geometry(), barBefore);
        QCOMPARE(panels.first.geometry(), firstBefore);
        QCOMPARE(panels.second.geometry(), secondBefore);
    }

    // With the left panel still hidden, showing the right one lets it fill the whole inner area
    // and keeps the bar hidden.
    void hidingBothPanelsKeepsTheirPlaces() {
        Panels panels(cSplitter::kSideBySide, 150);
        panels.splitter.SetLeftPanelVisible(false);
        panels.splitter.SetRightPanelVisible(false);
        QVERIFY(panels.first.isHidden());
        QVERIFY(panels.second.isHidden());
        QVERIFY(panels.bar.isHidden());
        panels.splitter.SetRightPanelVisible(true);
        QCOMPARE(panels.second.geometry(), QRect(3, 5, 390, 284));
        QVERIFY(panels.bar.isHidden());
    }

    // The bar grabbed 2 pixels into it and moved so far that mouse - grab + bar position is
    // the candidate; a taken candidate puts the bar at candidate - 4 + 1.
    void draggingTheBar_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("minFirst");
        QTest::addColumn<int>("minSecond");
        QTest::addColumn<int>("candidate");
        QTest::addColumn<bool>("taken");
        const int side = cSplitter::kSideBySide;
        const int stacked = cSplitter::kStacked;
        // Free drag: candidate 200 puts the bar at 200 - 4 + 1 = 197.
        QTest::addRow("side by side, free") << side << 0 << 0 << 200 << true;
        QTest::addRow("side by side, leftwards") << side << 0 << 0 << 60 << true;
        // With a minimum of 20 for the first panel, 22 is refused and 23 taken, placing the bar at
        // 20.
        QTest::addRow("side by side, at min left + 2") << side << 20 << 0 << 22 << false;
        QTest::addRow("side by side, past min left + 2") << side << 20 << 0 << 23 << true;
        // With a minimum of 30 for the second panel, 400 - 30 = 370 is refused and 369 taken,
        // placing the bar at 366.
        QTest::addRow("side by side, at width - min right") << side << 0 << 30 << 370 << false;
        QTest::addRow("side by side, before width - min right") << side << 0 << 30 << 369 << true;
        // Candidates outside 0 to 400 are refused, whatever the minimums.
        QTest::addRow("side by side, beyond the container") << side << 0 << 0 << 450 << false;
        QTest::addRow("side by side, before the container") << side << 0 << 0 << -10 << false;
        QTest::addRow("stacked, free") << stacked << 0 << 0 << 200 << true;
        QTest::addRow("stacked, at min top + 2") << stacked << 20 << 0 << 22 << false;
        QTest::addRow("stacked, past min top + 2") << stacked << 20 << 0 << 23 << true;
        QTest::addRow("stacked, at height - min bottom") << stacked << 0 << 30 << 270 << false;
        QTest::addRow("stacked, before height - min bottom") << stacked << 0 << 30 << 269 << true;
    }

    void draggingTheBar() {
        QFETCH(int, direction);
        QFETCH(int, minFirst);
        QFETCH(int, minSecond);
        QFETCH(int, candidate);
        QFETCH(bool, taken);
        const int start = 150;
        Panels panels(direction, start);
        // Shown and exposed, so the synthetic presses and moves reach a real window.
        panels.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panels.window));
        panels.splitter.SetMinLeftPanelWidth(minFirst);
        panels.splitter.SetMinRightPanelWidth(minSecond);
        const bool side = direction == cSplitter::kSideBySide;
        // Two pixels into the bar along the drag axis, ten across it.
        const QPoint grab = side ? QPoint(2, 10) : QPoint(10, 2);
        // A move of candidate - start from the grab point makes mouse - grab + bar position equal
        // the candidate.
        const QPoint step = side ? QPoint(candidate - start, 0) : QPoint(0, candidate - start);
        QSignalSpy resized(&panels.splitter, &cSplitter::Resized);

        QTest::mousePress(&panels.bar, Qt::LeftButton, {}, grab);
        // Pressing switches the bar to the Mid colour for the drag.
        QCOMPARE(BarColour(panels.bar), panels.bar.palette().color(QPalette::Mid));
        QTest::mouseMove(&panels.bar, grab + step);
        // A refused candidate leaves the bar at 150; a taken one, such as 200, puts it at 197.
        const int expected = taken ? candidate - kBar + 1 : start;
        QCOMPARE(panels.barPosition(), expected);
        QCOMPARE(resized.count(), taken ? 1 : 0);
        QCOMPARE(panels.splitter.SplitPosition(), start);  // taken over only on release
        if (side) {
            // Side by side the first panel spans from margin 3 to the bar and the second starts
            // right after the bar; stacked the same holds on the y axis with top margin 5.
            QCOMPARE(panels.first.geometry(), QRect(3, 5, expected - 3, 284));
            QCOMPARE(panels.second.x(), expected + kBar);
            QCOMPARE(panels.bar.geometry(), QRect(expected, 5, kBar, 284));
        } else {
            QCOMPARE(panels.first.geometry(), QRect(3, 5, 390, expected - 5));
            QCOMPARE(panels.second.y(), expected + kBar);
            QCOMPARE(panels.bar.geometry(), QRect(3, expected, 390, kBar));
        }

        QTest::mouseRelease(&panels.bar, Qt::LeftButton, {}, grab + step);
        QCOMPARE(panels.splitter.SplitPosition(), expected);
        // Release commits the position and switches the bar to the Button colour.
        QCOMPARE(BarColour(panels.bar), panels.bar.palette().color(QPalette::Button));
    }

    // None of the three sequences starts a drag: a hover, a right-button drag and a left-button
    // move without a press on the bar.
    void movingWithoutTheLeftButtonLeavesTheBar() {
        Panels panels(cSplitter::kSideBySide, 150);
        QSignalSpy resized(&panels.splitter, &cSplitter::Resized);
        // Hovering, no press.
        SendMouse(panels.bar, QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::NoButton);
        // Pressed with the right button and moved with it held.
        SendMouse(panels.bar, QEvent::MouseButtonPress, QPoint(2, 10), Qt::RightButton,
                  Qt::RightButton);
        SendMouse(panels.bar, QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::RightButton);
        SendMouse(panels.bar, QEvent::MouseButtonRelease, QPoint(60, 10), Qt::RightButton,
                  Qt::NoButton);
        // Left button held, but the press went elsewhere.
        SendMouse(panels.bar, QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::LeftButton);
        // The bar, the stored position and the Resized count all stay as created.
        QCOMPARE(panels.bar.x(), 150);
        QCOMPARE(panels.splitter.SplitPosition(), 150);
        QCOMPARE(resized.count(), 0);
    }

    void firstSplitterPutsAnOversizedStartInTheMiddle_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("firstPosition");
        const int side = cSplitter::kSideBySide;
        const int stacked = cSplitter::kStacked;
        // The test is against the whole container, not the inner area: a start at or beyond 400
        // wide gives 400 / 2 = 200, while 399 is kept.
        QTest::addRow("side by side, at the width") << side << 400 << 200;
        QTest::addRow("side by side, beyond the width") << side << 1000 << 200;
        QTest::addRow("side by side, inside the width") << side << 399 << 399;
        // Stacked the limit is the height: 300 or more gives 300 / 2 = 150.
        QTest::addRow("stacked, at the height") << stacked << 300 << 150;
        QTest::addRow("stacked, beyond the height") << stacked << 301 << 150;
        QTest::addRow("stacked, inside the height") << stacked << 299 << 299;
    }

    void firstSplitterPutsAnOversizedStartInTheMiddle() {
        QFETCH(int, direction);
        QFETCH(int, start);
        QFETCH(int, firstPosition);
        // Created first after init's reset, so it counts as the program's first splitter.
        Panels first(direction, start);
        QCOMPARE(first.splitter.SplitPosition(), firstPosition);
        QCOMPARE(first.barPosition(), firstPosition);
        // Every later splitter of the program keeps its start.
        Panels second(direction, start);
        QCOMPARE(second.splitter.SplitPosition(), start);
        QCOMPARE(second.barPosition(), start);
    }

    // Resize(height, width) on a container that is on screen and on one that is not.
    void resizeLaysOutAgain_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("start");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        const int side = cSplitter::kSideBySide;
        const int stacked = cSplitter::kStacked;
        // Growing to 500 x 400 keeps the bar at 150; the height becomes 400 - 16 = 384 and the
        // second panel 500 - 7 - 154 = 339 wide.
        QTest::addRow("side by side, taller and wider")
            << side << 150 << QSize(500, 400) << QRect(150, 5, 4, 384) << QRect(3, 5, 147, 384)
            << QRect(154, 5, 339, 384);
        // A bar beyond the new width is pulled back to width - 6: 140 gives 134, and the second
        // panel follows the bar but keeps its width of 239.
        QTest::addRow("side by side, bar pulled back")
            << side << 150 << QSize(140, 300) << QRect(134, 5, 4, 284) << QRect(3, 5, 131, 284)
            << QRect(138, 5, 239, 284);
        // At 121 the pull-back still applies: 121 - 6 = 115.
        QTest::addRow("side by side, just above 120")
            << side << 150 << QSize(121, 300) << QRect(115, 5, 4, 284) << QRect(3, 5, 112, 284)
            << QRect(119, 5, 239, 284);
        // Too narrow to pull the bar back: it stays and the second panel gets no room.
        QTest::addRow("side by side, 120 wide")
            << side << 150 << QSize(120, 300) << QRect(150, 5, 4, 284) << QRect(3, 5, 147, 284)
            << QRect(154, 5, 239, 284);
        // A bar exactly at the new width is not pulled back.
        QTest::addRow("side by side, bar at the new width")
            << side << 150 << QSize(150, 300) << QRect(150, 5, 4, 284) << QRect(3, 5, 147, 284)
            << QRect(154, 5, 239, 284);
        // Stacked, 250 beyond a height of 200 is pulled back to 194; the second panel keeps its
        // height of 35.
        QTest::addRow("stacked, bar pulled back")
            << stacked << 250 << QSize(400, 200) << QRect(3, 194, 390, 4) << QRect(3, 5, 390, 189)
            << QRect(3, 198, 390, 35);
        QTest::addRow("stacked, 120 high")
            << stacked << 250 << QSize(400, 120) << QRect(3, 250, 390, 4) << QRect(3, 5, 390, 245)
            << QRect(3, 254, 390, 35);
        // Only the width changes: bar and panels become 200 - 10 = 190 wide and keep their
        // heights.
        QTest::addRow("stacked, narrower")
            << stacked << 120 << QSize(200, 300) << QRect(3, 120, 190, 4) << QRect(3, 5, 190, 115)
            << QRect(3, 124, 190, 165);
    }

    void resizeLaysOutAgain() {
        QFETCH(int, direction);
        QFETCH(int, start);
        QFETCH(QSize, size);
        QFETCH(QRect, bar);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        // The same Resize must lay out and signal alike whether or not the container has been
        // shown.
        for (bool onScreen : {false, true}) {
            Panels panels(direction, start);
            if (onScreen) {
                panels.window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&panels.window));
            }
            QSignalSpy resized(&panels.splitter, &cSplitter::Resized);
            // Resize takes the height first, then the width.
            panels.splitter.Resize(size.height(), size.width());
            QCOMPARE(panels.container.size(), size);
            QCOMPARE(resized.count(), 1);
            QCOMPARE(panels.bar.geometry(), bar);
            QCOMPARE(panels.first.geometry(), first);
            QCOMPARE(panels.second.geometry(), second);
        }
    }

    void resizeByTheWindowLaysOutAgain() {
        Panels panels(cSplitter::kSideBySide, 150);
        panels.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panels.window));
        QSignalSpy resized(&panels.splitter, &cSplitter::Resized);
        // Resizing the container itself also lays out once: the second panel becomes 300 - 7 - 154
        // = 139 wide and 200 - 16 = 184 high.
        panels.container.resize(300, 200);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(panels.second.geometry(), QRect(154, 5, 139, 184));
    }

    void swappingExchangesThePanels() {
        Panels panels(cSplitter::kSideBySide, 150);
        // The swap exchanges slots: the second panel takes the left place, 147 wide, and the first
        // the right one.
        panels.splitter.SwapPanels();
        QVERIFY(panels.splitter.Swapped());
        QCOMPARE(panels.second.geometry(), QRect(3, 5, 147, 284));
        QCOMPARE(panels.first.geometry(), QRect(154, 5, 239, 284));

        // Each panel keeps its own visibility across a swap.
        panels.splitter.SetLeftPanelVisible(false);  // the former second panel
        QVERIFY(panels.second.isHidden());
        // Visibility belongs to the panel, not to the side: after swapping back, the hidden second
        // panel is on the right, and the first fills the inner area.
        panels.splitter.SwapPanels();
        QVERIFY(!panels.splitter.Swapped());
        QVERIFY(panels.splitter.LeftPanelVisible());
        QVERIFY(!panels.splitter.RightPanelVisible());
        QVERIFY(panels.second.isHidden());
        QCOMPARE(panels.first.geometry(), QRect(3, 5, 390, 284));
    }

    void visibleAndMoveActOnTheContainer() {
        Panels panels(cSplitter::kSideBySide, 150);
        panels.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panels.window));
        QVERIFY(panels.splitter.Visible());
        // SetVisible(false) hides the container itself, not only the panels.
        panels.splitter.SetVisible(false);
        QVERIFY(!panels.splitter.Visible());
        QVERIFY(panels.container.isHidden());
        // Showing a panel shows the container again.
        panels.splitter.SetRightPanelVisible(true);
        QVERIFY(panels.splitter.Visible());
        QVERIFY(panels.container.isVisible());
        // Move places the container; the panels keep their geometry relative to it.
        panels.splitter.Move(10, 20);
        QCOMPARE(panels.container.pos(), QPoint(10, 20));
        QCOMPARE(panels.first.geometry(), QRect(3, 5, 147, 284));
    }

    // ---- About box ----

    void aboutBoxShowsProgramAndVersion() {
        std::vector<int> asked;
        // Ids missing from this map give an empty string, so only the texts a test checks have to
        // be listed.
        const std::map<int, std::string> strings = {
            {1501, "Über"},
            {1503, "Version:"},
            {1008, "&OK"},
            {3902,
             "A safe editor for the Start menu, the Directory menu and the extended commands of "
             "Total Commander."}};
        // The callback records every id asked for, so the test can confirm the title and OK texts
        // were looked up.
        vexlo::gui::frmAbout about([&](int number) {
            asked.push_back(number);
            const auto found = strings.find(number);
            return found == strings.end() ? std::string() : found->second;
        });
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QVERIFY(about.isModal());
        QCOMPARE(about.windowTitle(), QStringLiteral("Über"));
        QVERIFY(std::find(asked.begin(), asked.end(), 1501) != asked.end());
        QVERIFY(std::find(asked.begin(), asked.end(), 1008) != asked.end());

        const auto label = [&about](const char* name) {
            auto* found = about.findChild<QLabel*>(QString::fromLatin1(name));
            return found != nullptr ? found->text() : QStringLiteral("<missing %1>").arg(name);
        };
        QCOMPARE(label("lblProgram"), QStringLiteral("Vexlo TC Editors"));
        // The version line joins the looked-up label, one space and the program's version
        // constant.
        QCOMPARE(label("lblVersion"),
                 QStringLiteral("Version: ") + QString::fromLatin1(vexlo::kVersion));
        QCOMPARE(label("lblDescription"),
                 QStringLiteral("A safe editor for the Start menu, the Directory menu and the "
                                "extended commands of Total Commander."));
        QCOMPARE(label("lblQtVersion"), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));

        auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(ok != nullptr);
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        // The accessible name is the button text without the ampersand.
        QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));

        QVERIFY(!about.accessibleName().isEmpty());
        // Every child widget needs both an object name and an accessible name; a failure names the
        // class or object at fault.
        for (QWidget* child : about.findChildren<QWidget*>()) {
            QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
            QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
        }

        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Clicking OK must close the box with Accepted as its result.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(about.isHidden());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

VEXLO_GUI_TEST_MAIN(PicturesSplitterAboutTest)
#include "PicturesSplitterAboutTest.moc"
