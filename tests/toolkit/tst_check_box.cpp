/*
 * Ticks a toolkit::CheckBox once per row supplied by testsupport::addButtonPressRows(), where a
 * nonzero key is pressed with its modifiers and a zero key means a mouse click. Every run builds a
 * fresh window with a line edit ahead of the box, and expects a single toggle and a matching
 * accessible state. Key rows also reach the box by Tab and measure the mark that focus leaves.
 */
#include "toolkit/CheckBox.h"

#include "support/ButtonPresses.h"
#include "support/FocusMarks.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// A tick box by keyboard: Space, Return and Enter tick it as a click does, a screen reader hears
// its caption and its tick, and the keyboard's arrival shows as the focus ring at 3:1.
class TestCheckBox : public QObject {
    Q_OBJECT
private slots:
    void ticksByClickAndKeys_data()
    {
        testsupport::addButtonPressRows();
    }
    void ticksByClickAndKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* box = new toolkit::CheckBox(QStringLiteral("Remember password"), &window);
        layout->addWidget(other);
        layout->addWidget(box);
        window.show();
        // A widget reports hasFocus() only in the active window, so the focus steps below depend
        // on this.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy toggled(box, &QAbstractButton::toggled);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Remember password"));
        QVERIFY(node->state().checkable);
        QVERIFY(!node->state().checked);
        if (key) {
            other->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(other->hasFocus());
            // Taken while the line edit holds the focus, since the mark is found by comparing this
            // picture with the focused one.
            const QImage unfocused = testsupport::shownPixels(box);
            QTest::keyClick(other, Qt::Key_Tab);
            QTRY_VERIFY(box->hasFocus());
            const testsupport::FocusMark mark = testsupport::focusMark(unfocused, testsupport::shownPixels(box));
            QVERIFY2(mark.pixels >= box->height(), qPrintable(QString::number(mark.pixels)));
            QVERIFY2(mark.contrast >= 3, qPrintable(mark.ring.name() + QStringLiteral(" on ") + mark.around.name()));
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            // Aims 6 pixels in from the left edge, halfway down, instead of at the centre that
            // mouseClick() would pick.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QTRY_VERIFY(box->isChecked());
        QTRY_VERIFY(!box->isDown());
        QCOMPARE(toggled.count(), 1);
        QVERIFY(node->state().checked);
    }
};

QTEST_MAIN(TestCheckBox)
#include "tst_check_box.moc"
