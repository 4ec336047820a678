#include "support/FocusMarks.h"
#include "toolkit/TextField.h"
#include "toolkit/Theme.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// A text field reached by the keyboard shows more than its caret: a ring that stands out from
// what lies around it, on every kind of field the screens make, and nothing of it once the focus
// has gone, so an unfocused field looks as a plain line edit of the same style and text room.
class TestTextFieldFocus : public QObject {
    Q_OBJECT
private slots:
    void keyboardFocusIsMarked_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("plain field") << QString() << QColor(Qt::white);
        QTest::newRow("underlined amount on a line page")
            << QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #CCCCCC;padding:4px;}") << QColor(Qt::white);
        QTest::newRow("see-through field on a grey page")
            << QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #B5B5B5;background:transparent;}") << QColor(0xF5, 0xF4, 0xF1);
        QTest::newRow("see-through field on the brand blue")
            << QStringLiteral("QLineEdit{background:transparent;border:none;color:white;}") << toolkit::Theme::brand();
    }
    void keyboardFocusIsMarked()
    {
        QFETCH(QString, style);
        QFETCH(QColor, ground);
        QWidget window;
        window.resize(320, 200);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, ground);
        window.setPalette(palette);
        auto* column = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        auto* field = new toolkit::TextField(&window);
        auto* twin = new QLineEdit(&window);  // the same style without the ring
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), twin}) {
            edit->setStyleSheet(style);
            edit->setFixedSize(200, 36);
            edit->setText(QStringLiteral("12.50"));
            column->addWidget(edit);
        }
        twin->setFocusPolicy(Qt::NoFocus);
        column->insertWidget(0, before);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The field keeps its text clear of where its ring goes; the twin is given the same room.
        twin->setTextMargins(field->textMargins());

        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        const QImage plain = testsupport::shownPixels(field);
        QCOMPARE(plain, testsupport::shownPixels(twin));  // unfocused, it looks as it always did

        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(field->hasFocus());
        QImage marked;
        testsupport::FocusMark mark;
        // The caret blinks; the ring stays.
        QTRY_VERIFY((mark = testsupport::focusMark(plain, marked = testsupport::shownPixels(field))).pixels >= 2 * field->width());
        QVERIFY2(mark.contrast >= 3,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        // All round the field: its top and bottom rows and its two sides change.
        const auto changedIn = [&](const QRect& band) {
            int n = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    n += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
            return n;
        };
        const int w = marked.width();
        const int h = marked.height();
        QVERIFY(changedIn(QRect(0, 0, w, 3)) >= w / 2);
        QVERIFY(changedIn(QRect(0, h - 3, w, 3)) >= w / 2);
        QVERIFY(changedIn(QRect(0, 0, 3, h)) >= h / 2);
        QVERIFY(changedIn(QRect(w - 3, 0, 3, h)) >= h / 2);

        // The focus gone, the field is as it was.
        QTest::keyClick(field, Qt::Key_Backtab);
        QTRY_VERIFY(before->hasFocus());
        QTRY_COMPARE(testsupport::shownPixels(field), plain);
    }

    // A read-only field is a stop to read from: Tab reaches it and selects its text to copy, and a
    // screen reader hears it read-only with its value, never as an entry to type in, whether it
    // was made read-only before or after the reader first met it. Made editable again, it is an
    // entry once more.
    void readOnlyFieldIsHeardReadOnly_data()
    {
        QTest::addColumn<bool>("metFirst");
        QTest::newRow("read-only from the start") << false;
        QTest::newRow("made read-only after a reader met it") << true;
    }
    void readOnlyFieldIsHeardReadOnly()
    {
        QFETCH(bool, metFirst);
        QWidget window;
        window.resize(320, 120);
        auto* column = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        column->addWidget(before);
        auto* field = new toolkit::TextField(&window);
        field->setLabel(QStringLiteral("In stock"));
        field->setText(QStringLiteral("12.50"));
        column->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (metFirst)
            QVERIFY(QAccessible::queryAccessibleInterface(field)->state().editable);
        field->setReadOnly(true);

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node->state().readOnly);
        QVERIFY(!node->state().editable);
        QCOMPARE(node->role(), QAccessible::EditableText);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("In stock"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("12.50"));
        QVERIFY(!node->editableTextInterface());
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 5);
        QCOMPARE(text->text(0, 2), QStringLiteral("12"));

        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(node->state().focused);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 5);
        QTest::keyClicks(field, QStringLiteral("9"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("12.50"));

        field->setReadOnly(false);
        node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node->state().editable);
        QVERIFY(!node->state().readOnly);
        QVERIFY(node->editableTextInterface());
    }

    // A click gives the field the focus and its caret; the ring is the keyboard's, as on every
    // other control, and comes with the next key.
    void clickedFieldShowsTheRingAtTheNextKey()
    {
        QWidget window;
        window.resize(320, 120);
        auto* column = new QVBoxLayout(&window);
        auto* field = new toolkit::TextField(&window);
        field->setFixedSize(200, 36);
        column->addWidget(field);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        column->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(other->hasFocus());
        const QImage plain = testsupport::shownPixels(field);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_End);
        QTRY_VERIFY(testsupport::focusMark(plain, testsupport::shownPixels(field)).pixels >= 2 * field->width());
    }
};

QTEST_MAIN(TestTextFieldFocus)
#include "tst_text_field_focus.moc"
