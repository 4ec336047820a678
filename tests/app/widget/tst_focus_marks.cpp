#include "modules/settingPage/SettingRow.h"
#include "support/FocusMarks.h"
#include "toolkit/FocusRing.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/PageFrame.h"
#include "widget/PickerRow.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace testsupport;

// The focus marks of the shared rows and lists as a user sees them: drawn when Tab reaches the
// control, at 3:1 against what is around it, and gone once the mouse is used.
class TestFocusMarks : public QObject {
    Q_OBJECT
private:
    // A white window: a field to start from, then `control`.
    struct Stage {
        QWidget window;
        QLineEdit* start = nullptr;
        explicit Stage(QWidget* control)
        {
            window.setAutoFillBackground(true);
            QPalette pal = window.palette();
            pal.setColor(QPalette::Window, Qt::white);
            window.setPalette(pal);
            auto* column = new QVBoxLayout(&window);
            start = new QLineEdit(&window);
            column->addWidget(start);
            column->addWidget(control);
            column->addStretch(1);
            window.resize(400, 300);
            window.show();
            window.activateWindow();
        }
    };

private slots:
    void ringTakesAColourThatStandsOut_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white page") << QColor(Qt::white);
        QTest::newRow("brand title bar") << QColor(0xFF24459D);
        QTest::newRow("dark period band") << QColor(0xFF102A75);
        QTest::newRow("light grey header") << QColor(0xFFF5F5F5);
        QTest::newRow("mid grey") << QColor(0xFF7A7A7A);
        QTest::newRow("black") << QColor(Qt::black);
    }
    void ringTakesAColourThatStandsOut()
    {
        QFETCH(QColor, background);
        QVERIFY(contrastRatio(toolkit::FocusRing::colourOn(background), background) >= 3);
        QCOMPARE(toolkit::FocusRing::contrast(QColor(Qt::white), QColor(Qt::black)), 21.0);
    }

    void rowsAreMarkedForTheKeyboardOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shop picker row") << "picker";
        QTest::newRow("settings row") << "setting";
    }
    void rowsAreMarkedForTheKeyboardOnly()
    {
        QFETCH(QString, kind);
        QAbstractButton* row = nullptr;
        if (kind == QLatin1String("picker"))
            row = new PickerRow(QStringLiteral("Harbour Street"), QFont(), Qt::black, false, 48);
        else
            row = new SettingRow(QStringLiteral("Language"), QString(), true);
        Stage stage(row);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(row);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row);
        const FocusMark mark = focusMark(plain, shownPixels(row));
        QVERIFY(mark.pixels >= row->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));

        // Back to the field and a click on the row: it has the focus, and no mark.
        stage.start->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(row, &QAbstractButton::clicked);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(QApplication::focusWidget(), row);
        QCOMPARE(focusMark(plain, shownPixels(row)).pixels, 0);
        // The next key brings it back.
        QTest::keyClick(row, Qt::Key_F2);
        QVERIFY(focusMark(plain, shownPixels(row)).pixels >= row->width());
    }

    // An empty list reached by Tab is outlined whole: no stop where nothing shows.
    void emptyListIsOutlined()
    {
        auto* list = new toolkit::ListContainer;
        toolkit::ListContainer::RowDelegate rows;
        rows.create = [](int) { return new QWidget; };
        rows.bind = [](QWidget*, int) {};
        list->setDelegate(rows);
        list->setMinimumHeight(120);
        Stage stage(list);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(list);
        QTest::keyClick(stage.start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        const FocusMark mark = focusMark(plain, shownPixels(list));
        QVERIFY(mark.pixels >= list->width());
        QVERIFY(mark.contrast >= 3);
    }

    // Tab goes through a page as it is seen, the title bar first, whatever was put in first.
    void pageFrameBarComesBeforeTheBody()
    {
        auto* frame = new toolkit::PageFrame;
        auto* body = new QLineEdit;
        frame->setBody(body);
        auto* action = new toolkit::IconButton(QIcon(), QStringLiteral("Shop"), [] {});
        frame->addAction(action);
        Stage stage(frame);
        QVERIFY(QTest::qWaitForWindowActive(&stage.window));
        stage.start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        QVERIFY(tabUntil(&stage.window, [&stops, body](QWidget* w) {
            stops << w;
            return w == body;
        }));
        QVERIFY(stops.contains(action));
        QVERIFY(stops.indexOf(action) < stops.indexOf(body));
        // The action is on the blue bar: its mark is white there.
        stage.start->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(action);
        QVERIFY(tabUntil(&stage.window, [action](QWidget* w) { return w == action; }));
        const FocusMark mark = focusMark(plain, shownPixels(action));
        QVERIFY(mark.pixels >= action->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2").arg(mark.ring.name(), mark.around.name())));
    }
};

QTEST_MAIN(TestFocusMarks)
#include "tst_focus_marks.moc"
