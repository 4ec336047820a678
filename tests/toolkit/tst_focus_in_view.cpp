// Tab through a scrolling page of controls: each control it reaches is scrolled into sight with
// its whole focus ring and a gap beside it, never pressed against the window's edge; a field
// comes with the caption that says what it is. The keys that scroll a page never scroll the
// focused control out of sight, while a page to read that has the keyboard itself scrolls on.
#include "support/FocusMarks.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kPageControls = 24;

// A page as the editors build theirs: flat buttons in a column that is taller than the window,
// the ring laid over each while the keyboard is on it.
struct ControlsPage {
    QWidget window;
    QScrollArea* area = nullptr;
    QList<QPushButton*> controls;

    // `notes`: a paragraph over each control that wraps to more lines in a narrower window, so
    // the content's height changes with the window's width.
    // `reading`: a page to read, itself a stop of Tab that the keys scroll, instead of a form.
    explicit ControlsPage(bool notes = false, bool reading = false)
    {
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        content->setPalette(QPalette(Qt::white));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(4);
        for (int i = 0; i < kPageControls; ++i) {
            if (notes) {
                auto* note = new QLabel(QStringLiteral("Note %1: a few words about the next control, long enough to take "
                                                       "more than one line when the window is narrow.").arg(i + 1),
                                        content);
                note->setWordWrap(true);
                column->addWidget(note);
            }
            auto* button = new QPushButton(QStringLiteral("Control %1").arg(i + 1), content);
            button->setFlat(true);
            button->setFixedHeight(40);
            button->setStyleSheet(QStringLiteral("QPushButton{color:#1f6fd1;text-align:left;padding:6px;border:none;}"));
            toolkit::ringKeyboardFocus(button);
            column->addWidget(button);
            controls << button;
        }
        area->setWidget(content);
        outer->addWidget(area);
        if (reading)
            toolkit::scrollsByKeys(area, QStringLiteral("Page"));
        else
            toolkit::scrollToControls(area);
    }

    // Where the view shows the page, in the window.
    QRect viewInWindow() const { return testsupport::placeInWindow(area->viewport()); }
};

// A form under a title bar as the editors build theirs: each field has its caption above it,
// either in a row of its own (caption and field together) or as the field's buddy in the column.
struct LabelledForm {
    QWidget window;
    QWidget* bar = nullptr;
    QScrollArea* area = nullptr;
    QList<QLineEdit*> fields;
    QList<QLabel*> captions;

    LabelledForm()
    {
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        bar = new QWidget(&window);
        bar->setFixedHeight(56);
        bar->setAutoFillBackground(true);
        bar->setPalette(QPalette(QColor(0x24, 0x45, 0x9D)));
        outer->addWidget(bar);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        content->setPalette(QPalette(Qt::white));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(14);
        for (int i = 0; i < kPageControls; ++i) {
            auto* caption = new QLabel(QStringLiteral("Caption of field %1").arg(i + 1));
            caption->setFixedHeight(20);
            auto* field = new QLineEdit;
            field->setFixedHeight(36);
            if (i % 2 == 0) {
                auto* row = new QWidget;
                auto* rowColumn = new QVBoxLayout(row);
                rowColumn->setContentsMargins(0, 0, 0, 0);
                rowColumn->setSpacing(2);
                rowColumn->addWidget(caption);
                rowColumn->addWidget(field);
                column->addWidget(row);
            } else {
                // A caption apart from its field, with a gap between them, paired as its buddy.
                caption->setBuddy(field);
                column->addWidget(caption);
                column->addSpacing(6);
                column->addWidget(field);
            }
            fields << field;
            captions << caption;
        }
        area->setWidget(content);
        outer->addWidget(area);
        toolkit::scrollToControls(area);
    }
};

// `window` shown at `size` and active.
bool shownAt(QWidget& window, const QSize& size)
{
    window.resize(size);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Every edge of `control`'s ring is drawn in the window, and the gap around the ring is the
// page's own white: the mouse is clicked on the page's empty corner to take the ring away for
// the picture without it.
void verifyRingDrawnWhole(QPushButton* control, QWidget* page)
{
    const int clearance = toolkit::FocusRing::viewClearance;
    const QImage rung = testsupport::shownPixels(control, clearance);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, 2));  // the mouse: the ring goes
    QVERIFY(control->hasFocus());
    QTRY_VERIFY(testsupport::shownPixels(control, clearance) != rung);
    const QImage plain = testsupport::shownPixels(control, clearance);
    const QRect inner(clearance, clearance, control->width(), control->height());
    for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        const double cover = testsupport::markEdgeCover(plain.copy(inner), rung.copy(inner), edge);
        QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1: %2").arg(int(edge)).arg(cover)));
    }
    for (int y = 0; y < rung.height(); ++y)
        for (int x = 0; x < rung.width(); ++x)
            if (!inner.contains(x, y))
                QCOMPARE(QColor(rung.pixel(x, y)), QColor(Qt::white));
}

}  // namespace

class TestFocusInView : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesRoomForTheRing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("wide, tab") << QSize(1000, 620) << int(Qt::Key_Tab);
        QTest::newRow("phone, tab") << QSize(430, 800) << int(Qt::Key_Tab);
        QTest::newRow("wide, backtab") << QSize(1000, 620) << int(Qt::Key_Backtab);
        QTest::newRow("phone, backtab") << QSize(430, 800) << int(Qt::Key_Backtab);
    }
    void tabLeavesRoomForTheRing()
    {
        QFETCH(QSize, size);
        QFETCH(int, key);
        ControlsPage page;
        QVERIFY(shownAt(page.window, size));
        const bool forward = key == Qt::Key_Tab;
        QPushButton* start = forward ? page.controls.first() : page.controls.last();
        start->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(start->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        for (int step = 1; step < kPageControls; ++step) {
            QPushButton* expected = page.controls.at(forward ? step : kPageControls - 1 - step);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), expected);
            // The control, its ring and the gap beside the ring lie inside the view.
            const QRect withRoom = testsupport::placeInWindow(expected).adjusted(-clearance, -clearance, clearance, clearance);
            QVERIFY2(page.viewInWindow().contains(withRoom),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a view %6 high")
                                    .arg(expected->text()).arg(withRoom.x()).arg(withRoom.y())
                                    .arg(withRoom.width()).arg(withRoom.height()).arg(page.viewInWindow().height())));
        }
        // As drawn: every edge of the last control's ring is there in the window, and the gap
        // around it is the page's own white.
        verifyRingDrawnWhole(qobject_cast<QPushButton*>(QApplication::focusWidget()), page.area->widget());
    }

    // A field reached by the keys, upwards or downwards, comes into sight with its caption: the
    // caption is not left under the title bar, where the user would see a field and not what
    // it asks for.
    void fieldComesWithItsCaption_data() { tabLeavesRoomForTheRing_data(); }
    void fieldComesWithItsCaption()
    {
        QFETCH(QSize, size);
        QFETCH(int, key);
        LabelledForm form;
        QVERIFY(shownAt(form.window, size));
        const bool forward = key == Qt::Key_Tab;
        QLineEdit* start = forward ? form.fields.first() : form.fields.last();
        start->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(start->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        const QRect view = testsupport::placeInWindow(form.area->viewport());
        QCOMPARE(view.top(), testsupport::placeInWindow(form.bar).bottom() + 1);
        for (int step = 1; step < kPageControls; ++step) {
            const int index = forward ? step : kPageControls - 1 - step;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), form.fields.at(index));
            const QRect field = testsupport::placeInWindow(form.fields.at(index)).adjusted(-clearance, -clearance, clearance, clearance);
            const QRect caption = testsupport::placeInWindow(form.captions.at(index)).adjusted(-clearance, -clearance, clearance, clearance);
            QVERIFY2(view.contains(field) && view.contains(caption),
                     qPrintable(QStringLiteral("field %1: caption at y %2, field at y %3, in a view from y %4 to %5")
                                    .arg(index + 1).arg(caption.y()).arg(field.y()).arg(view.top()).arg(view.bottom())));
        }
    }

    // The window is resized while a control low on the page has the keyboard (reached by Tab, so
    // its ring shows): once the page is laid out for the new size, that control is in the view
    // with room for its ring, and the ring is drawn whole.
    void resizeKeepsTheFocusedControlInView_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<int>("control");
        QTest::newRow("wide to lower") << QSize(1400, 800) << QSize(1000, 620) << false << 16;
        QTest::newRow("phone to wide") << QSize(430, 800) << QSize(1000, 620) << false << 16;
        QTest::newRow("wide to phone, texts wrap") << QSize(1400, 800) << QSize(430, 800) << true << 10;
    }
    void resizeKeepsTheFocusedControlInView()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(bool, notes);
        QFETCH(int, control);
        ControlsPage page(notes);
        QVERIFY(shownAt(page.window, from));
        page.controls.at(control - 1)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QPushButton* focused = page.controls.at(control);
        QCOMPARE(QApplication::focusWidget(), focused);
        const int clearance = toolkit::FocusRing::viewClearance;
        QWidget* view = page.area->viewport();
        const auto inView = [focused, view, clearance] {
            const QRect withRoom = testsupport::placeInWindow(focused).adjusted(-clearance, -clearance, clearance, clearance);
            return testsupport::placeInWindow(view).contains(withRoom);
        };
        QVERIFY(inView());

        page.window.resize(to);
        // Laid out for the new size: the view fills the window, the content as wide as the view.
        QTRY_COMPARE(page.area->size(), to);
        QTRY_COMPARE(page.area->widget()->width(), page.area->viewport()->width());
        QTRY_VERIFY2(inView(), qPrintable(QStringLiteral("%1 at y %2, %3 high, in a view %4 high")
                                               .arg(focused->text()).arg(testsupport::placeInWindow(focused).y())
                                               .arg(focused->height()).arg(page.viewInWindow().height())));
        QCOMPARE(QApplication::focusWidget(), focused);
        verifyRingDrawnWhole(focused, page.area->widget());
    }

    // A field leaves the arrows and Page keys to the page: each scrolls it on until the field
    // with the keyboard, ring and all, meets the view's edge, and no further.
    void scrollingKeysStopAtTheFocusedField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("field");
        QTest::newRow("down") << int(Qt::Key_Down) << 12;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 12;
        QTest::newRow("up") << int(Qt::Key_Up) << 12;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 12;
        QTest::newRow("down, first field") << int(Qt::Key_Down) << 0;
        QTest::newRow("up, last field") << int(Qt::Key_Up) << kPageControls - 1;
    }
    void scrollingKeysStopAtTheFocusedField()
    {
        QFETCH(int, key);
        QFETCH(int, field);
        LabelledForm form;
        QVERIFY(shownAt(form.window, QSize(430, 800)));
        QLineEdit* edit = form.fields.at(field);
        edit->setText(QStringLiteral("Entered"));
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        const int clearance = toolkit::FocusRing::viewClearance;
        const QRect view = testsupport::placeInWindow(form.area->viewport());
        const auto withRoom = [edit, clearance] {
            return testsupport::placeInWindow(edit).adjusted(-clearance, -clearance, clearance, clearance);
        };
        QVERIFY(view.contains(withRoom()));
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(form.window.windowHandle(), Qt::Key(key));
            QCOMPARE(QApplication::focusWidget(), edit);
            QVERIFY2(view.contains(withRoom()), qPrintable(QStringLiteral("after %1 presses the field is at y %2, %3 high, in a view from y %4 to %5")
                                                                .arg(press + 1).arg(withRoom().y()).arg(withRoom().height())
                                                                .arg(view.top()).arg(view.bottom())));
        }
        // Held back at the edge, not stopped short: the field's ring room meets the edge the
        // page was scrolled towards (the page moves up under Down and down under Up).
        const bool towardsEnd = key == Qt::Key_Down || key == Qt::Key_PageDown;
        QCOMPARE(towardsEnd ? withRoom().top() : withRoom().bottom(), towardsEnd ? view.top() : view.bottom());
        // A letter typed now goes into the field the user sees.
        QTest::keyClick(form.window.windowHandle(), Qt::Key_X);
        QVERIFY2(edit->text().endsWith(QLatin1Char('x')), qPrintable(edit->text()));
        QVERIFY(view.contains(withRoom()));
    }

    // A page to read that has the keyboard itself scrolls to its end under Page Down, as before;
    // with the keyboard on a control on it (whose arrows move among the controls), Page Down stops
    // where that control would leave the view.
    void readingPageScrollsUnlessAControlHasTheKeys_data()
    {
        QTest::addColumn<int>("control");  // -1: the page itself
        QTest::newRow("the page") << -1;
        QTest::newRow("a control on it") << 3;
    }
    void readingPageScrollsUnlessAControlHasTheKeys()
    {
        QFETCH(int, control);
        ControlsPage page(false, true);
        QVERIFY(shownAt(page.window, QSize(430, 800)));
        QWidget* focused = control < 0 ? static_cast<QWidget*>(page.area) : page.controls.at(control);
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        QScrollBar* bar = page.area->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        for (int press = 0; press <= bar->maximum() / bar->pageStep() + 1; ++press)
            QTest::keyClick(page.window.windowHandle(), Qt::Key_PageDown);
        QCOMPARE(QApplication::focusWidget(), focused);
        if (control < 0) {
            QCOMPARE(bar->value(), bar->maximum());
        } else {
            const int clearance = toolkit::FocusRing::viewClearance;
            const QRect withRoom = testsupport::placeInWindow(focused).adjusted(-clearance, -clearance, clearance, clearance);
            QCOMPARE(withRoom.top(), page.viewInWindow().top());
        }
    }

    // A page taken away while the keyboard is on it or on a control on it goes quietly: the page's
    // keys and ring stop following it as it goes, and the rest of the window takes the keys after.
    void pageGoesWithTheKeysOnIt_data()
    {
        QTest::addColumn<bool>("reading");
        QTest::addColumn<int>("control");  // -1: the page itself
        QTest::newRow("form, a control on it") << false << 3;
        QTest::newRow("page to read, a control on it") << true << 3;
        QTest::newRow("page to read, the page itself") << true << -1;
    }
    void pageGoesWithTheKeysOnIt()
    {
        QFETCH(bool, reading);
        QFETCH(int, control);
        ControlsPage page(false, reading);
        auto* after = new QLineEdit(&page.window);
        page.window.layout()->addWidget(after);
        QVERIFY(shownAt(page.window, QSize(430, 800)));
        QWidget* focused = control < 0 ? static_cast<QWidget*>(page.area) : page.controls.at(control);
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        delete page.area;
        page.area = nullptr;
        page.controls.clear();
        QTest::keyClick(page.window.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(page.window.windowHandle(), Qt::Key_O);
        QTest::keyClick(page.window.windowHandle(), Qt::Key_K);
        QCOMPARE(after->text(), QStringLiteral("ok"));
    }
};

QTEST_MAIN(TestFocusInView)
#include "tst_focus_in_view.moc"
