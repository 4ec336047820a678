/*
 * Tests two controls for picking one of several choices, a grid of colour tiles and a radio row,
 * with real clicks and key presses in a shown window. The grid cases compare the chosen index, the
 * emitted signal and the drawn check mark, so that state and picture cannot drift apart. The row
 * cases check that one row's choice unticks the other and that arrow keys do not leave a row
 * standing alone. The keyboard cases run the same steps for Space, Return and keypad Enter.
 */
#include "constant/AppColorConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Translations.h"
#include "widget/ColorSwatchGrid.h"
#include "widget/RadioRow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class TestChoiceControls : public QObject {
    Q_OBJECT
private slots:
    void swatchGridMarksOnlyTheChosenColour()
    {
        QWidget window;
        auto* grid = new ColorSwatchGrid(4, 40, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Chosen before the spy exists, so the count of 1 below belongs to the click alone.
        grid->setCurrentIndex(0);
        QSignalSpy chosen(grid, &ColorSwatchGrid::chosen);
        QTest::mouseClick(grid->tile(5), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 5);
        QCOMPARE(grid->currentIndex(), 5);
        // All eight tiles are checked, so a tile left ticked from before, such as tile 0, fails
        // here.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(grid->tile(i)->isChecked(), i == 5);
        // The chosen tile carries the white check mark in its middle; the others are plain.
        const QImage marked = grid->tile(5)->grab().toImage();
        const QImage plain = grid->tile(6)->grab().toImage();
        // A tile that is not chosen shows its own palette colour at the centre, where a check mark
        // would cover it. Tile and palette share the same index.
        QCOMPARE(plain.pixelColor(plain.rect().center()), AppColorConstant::categoryColorList()[6]);
        int white = 0;
        // Each near-white pixel adds 1. Asking for more than 10 accepts differences in how the
        // mark is smoothed but not a few stray pixels.
        for (int x = 0; x < marked.width(); ++x)
            for (int y = 0; y < marked.height(); ++y)
                white += marked.pixelColor(x, y).lightness() > 240;
        QVERIFY(white > 10);

        // Keyboard: Tab reaches a tile and Space chooses it.
        grid->tile(2)->setFocus();
        QTest::keyClick(grid->tile(2), Qt::Key_Space);
        QCOMPARE(grid->currentIndex(), 2);
        // Named by the palette and its place, never by a code a reader spells out.
        QCOMPARE(grid->tile(2)->accessibleName(),
                 toolkit::spokenJoin({tr_(QStringLiteral("颜色和形状")), QStringLiteral("3 / 8")}));
    }

    // Return and keypad Enter choose the tile the keys are on as Space does; pressed again on the
    // chosen tile the key leaves it the one tile with the check mark.
    void swatchTileTakesReturn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // Qt marks keys from the number pad with this modifier, so the row sends the event as a
        // real keypad would.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void swatchTileTakesReturn()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget window;
        auto* grid = new ColorSwatchGrid(4, 40, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->setCurrentIndex(3);
        QSignalSpy chosen(grid, &ColorSwatchGrid::chosen);
        // White pixels in the middle of a tile: the check mark the chosen one carries (whiter
        // than the palest tile).
        auto marked = [grid](int index) {
            const QImage shot = grid->tile(index)->grab().toImage();
            // Cuts a quarter off each side, so anything drawn along the edge, such as a focus
            // mark, is not counted. In a shot 40 pixels wide, columns 10 to 29 remain.
            const QRect middle = shot.rect().adjusted(shot.width() / 4, shot.height() / 4, -shot.width() / 4, -shot.height() / 4);
            int white = 0;
            for (int x = middle.left(); x <= middle.right(); ++x)
                for (int y = middle.top(); y <= middle.bottom(); ++y)
                    white += qRed(shot.pixel(x, y)) >= 250 && qGreen(shot.pixel(x, y)) >= 250 && qBlue(shot.pixel(x, y)) >= 250;
            return white > 10;
        };
        // True only if, for each of the eight tiles, both the checked state and the drawn mark
        // agree with whether it is the given index.
        auto onlyMarked = [grid, marked](int index) {
            for (int i = 0; i < 8; ++i)
                if (grid->tile(i)->isChecked() != (i == index) || marked(i) != (i == index))
                    return false;
            return true;
        };
        QVERIFY(onlyMarked(3));

        grid->tile(1)->setFocus(Qt::TabFocusReason);
        // Focus may arrive only once the window is active, so the test waits for it before sending
        // keys.
        QTRY_VERIFY(grid->tile(1)->hasFocus());
        QTest::keyClick(grid->tile(1), Qt::Key(key), modifiers);
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(chosen.last().first().toInt(), 1);
        QCOMPARE(grid->currentIndex(), 1);
        QVERIFY(onlyMarked(1));

        QTest::keyClick(grid->tile(1), Qt::Key(key), modifiers);
        // The second press is reported again, though the index does not change; what must not
        // happen is that it unticks the tile.
        QTRY_COMPARE(chosen.count(), 2);
        QCOMPARE(grid->currentIndex(), 1);
        QVERIFY(onlyMarked(1));
    }

    void radioRowTakesClicksAcrossItsWholeWidth()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* each = new RadioRow(QStringLiteral("Each"), &window);
        auto* weight = new RadioRow(QStringLiteral("Weight"), &window);
        weight->setAccent(QColor(0xFF24459D));
        layout->addWidget(each);
        layout->addWidget(weight);
        window.resize(400, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Starts with the other row ticked. No button group is made here, so the rows themselves
        // must untick it when the click lands.
        each->setChecked(true);
        // Three pixels from the right edge of a wide row, far from the short label, where a
        // control that reacts only on its mark and text would miss the click.
        QTest::mouseClick(weight, Qt::LeftButton, {}, QPoint(weight->width() - 3, weight->height() / 2));
        QVERIFY(weight->isChecked());
        QVERIFY(!each->isChecked());
    }

    // A choice row takes Return and keypad Enter as it takes Space.
    void radioRowTakesReturn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void radioRowTakesReturn()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* each = new RadioRow(QStringLiteral("Each"), &window);
        auto* weight = new RadioRow(QStringLiteral("Weight"), &window);
        layout->addWidget(each);
        layout->addWidget(weight);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        each->setChecked(true);
        // The spy is on the row that takes the key, and exactly one click is expected: a key
        // handled twice would show as 2.
        QSignalSpy clicks(weight, &QAbstractButton::clicked);
        weight->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(weight->hasFocus());
        QTest::keyClick(weight, Qt::Key(key), modifiers);
        QTRY_COMPARE(clicks.count(), 1);
        QVERIFY(weight->isChecked());
        QVERIFY(!each->isChecked());
    }

    // A choice the screen keeps exclusive itself: the arrows never walk off it onto the next
    // control (a Save button, where Return would then save).
    void arrowsStayOnAChoiceOutsideAGroup()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* save = new QPushButton(QStringLiteral("Save"), &window);
        auto* fixed = new RadioRow(QStringLiteral("Fixed"), &window);
        auto* field = new QLineEdit(&window);
        // With exclusivity off and no group, a plain QAbstractButton answers an arrow key by
        // moving focus to the previous or next widget, which is what the row must not do.
        fixed->setAutoExclusive(false);
        // The row sits between two controls that take focus, so an arrow in either direction would
        // have somewhere to go.
        layout->addWidget(save);
        layout->addWidget(fixed);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy saves(save, &QAbstractButton::clicked);
        fixed->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(fixed->hasFocus());
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}) {
            QTest::keyClick(fixed, key);
            // Checked after each key, so a later arrow cannot bring the focus back unnoticed. On
            // failure the message gives the key's code in hexadecimal.
            QVERIFY2(fixed->hasFocus(), qPrintable(QString::number(key, 16)));
        }
        // Sent to the row after all four arrows: it must tick the row and leave Save unclicked.
        QTest::keyClick(fixed, Qt::Key_Return);
        QVERIFY(fixed->isChecked());
        QCOMPARE(saves.count(), 0);
    }
};

QTEST_MAIN(TestChoiceControls)
#include "tst_choice_controls.moc"
