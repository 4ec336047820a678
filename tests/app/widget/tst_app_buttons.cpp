/*
 * Checks that an action button added to a page's title bar can be read and pressed in five states.
 * Each data row builds its own window, puts the button into one state, measures its contrast while
 * that state holds, and only then clicks. The order matters, because the click part first undoes
 * the pressed or disabled look that was measured.
 */
#include "support/DrawnControl.h"
#include "toolkit/PageFrame.h"
#include "widget/AppButtons.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace testsupport;

class TestAppButtons : public QObject {
    Q_OBJECT
private slots:
    // A title-bar action stays readable on the blue bar in each of its states, and a click where
    // its text is drawn presses it (disabled, it shows dimmed and takes none).
    void titleActionReadsOnTheBar_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("resting") << "resting";
        QTest::newRow("hovered") << "hovered";
        QTest::newRow("focused") << "focused";
        QTest::newRow("pressed") << "pressed";
        QTest::newRow("disabled") << "disabled";
    }
    void titleActionReadsOnTheBar()
    {
        QFETCH(QString, state);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* frame = new toolkit::PageFrame(&window);
        frame->setTitle(QStringLiteral("Damage"));
        QPushButton* save = AppButtons::titleAction(QStringLiteral("Save"), QStringLiteral("save"));
        frame->addAction(save);
        frame->setBody(new QWidget);
        layout->addWidget(frame);
        window.resize(375, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // "resting" matches no branch and leaves the button as built. Hover is set as a widget
        // attribute, so the result does not depend on where the pointer is.
        if (state == QLatin1String("hovered"))
            save->setAttribute(Qt::WA_UnderMouse, true);
        else if (state == QLatin1String("focused"))
            save->setFocus(Qt::TabFocusReason);
        else if (state == QLatin1String("pressed"))
            save->setDown(true);
        else if (state == QLatin1String("disabled"))
            save->setEnabled(false);
        QSignalSpy clicked(save, &QPushButton::clicked);
        const DrawnMarks marks = drawnMarks(save);
        const QColor bar = drawnMarks(frame->titleBar()).background;
        // The text must reach 3.0 twice, against the button's own background and against the bar
        // behind it. The disabled row is held to this limit too.
        QVERIFY2(marks.ratio >= 3.0 && contrast(marks.ink, bar) >= 3.0,
                 qPrintable(QStringLiteral("contrast %1 on the action, %2 on the bar").arg(marks.ratio).arg(contrast(marks.ink, bar))));
        // Lets go of the "pressed" row's button so that the click below starts from an unpressed
        // one.
        save->setDown(false);
        if (state == QLatin1String("disabled")) {
            // Enabled just long enough to take the reference contrast, then disabled again so that
            // the count of 0 is for a disabled button.
            save->setEnabled(true);
            // Dimmed: less contrast than the same action enabled.
            QVERIFY(marks.ratio < drawnMarks(save).ratio);
            save->setEnabled(false);
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(clicked.count(), 0);
        } else {
            QVERIFY(clickDrawn(save));
            QCOMPARE(clicked.count(), 1);
        }
    }
};

QTEST_MAIN(TestAppButtons)
#include "tst_app_buttons.moc"
