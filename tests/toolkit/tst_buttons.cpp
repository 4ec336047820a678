/*
 * Puts the toolkit's button kinds through shared checks: presses by mouse and keys, silence while
 * disabled, the accessible name, and the painting of face, border and icon. kinds_data() holds the
 * table of kinds and the other _data slots forward to it, so a row added there reaches the
 * data-driven tests together. Those tests turn the row's string into a widget through
 * makeButton(), while looks() takes no rows and builds its two buttons directly.
 */
#include "toolkit/FilledButton.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/TextButton.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace toolkit;

namespace {

// A kind that matches none of the three names falls through to the icon button, so a misspelled
// row would quietly test that one. The parent handed in owns the result, which is why the tests
// never delete it.
QAbstractButton* makeButton(const QString& kind, const QString& text, QWidget* parent)
{
    if (kind == QLatin1String("filled"))
        return new FilledButton(text, parent);
    if (kind == QLatin1String("outlined"))
        return new OutlinedButton(text, parent);
    if (kind == QLatin1String("text"))
        return new TextButton(text, parent);
    return new IconButton(Icons::refresh(Qt::gray), text, parent);
}

}  // namespace

class TestButtons : public QObject {
    Q_OBJECT
private slots:
    // Qt Test treats a slot ending in _data as a supplier of rows and does not run it as a test,
    // so this one can sit among the slots without a kinds() beside it.
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("filled") << "filled";
        QTest::newRow("outlined") << "outlined";
        QTest::newRow("text") << "text";
        QTest::newRow("icon") << "icon";
    }

    void clickAndKeysPressIt_data() { kinds_data(); }
    void clickAndKeysPressIt()
    {
        QFETCH(QString, kind);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        layout->addWidget(before);
        QAbstractButton* button = makeButton(kind, QStringLiteral("Confirm"), &window);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);

        // Tab from the field before it reaches the button, then each key presses it.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(button->hasFocus());
        // Return is the main key and Enter the keypad's. The count is compared with the one just
        // before the key, so each key must add exactly one click: 1 after the mouse, then 2, 3 and
        // 4. The retrying compare allows a click that arrives after keyClick() has returned.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            const int was = clicked.count();
            QTest::keyClick(button, key);
            QTRY_COMPARE(clicked.count(), was + 1);
        }
    }

    void disabledTakesNoClick_data() { kinds_data(); }
    void disabledTakesNoClick()
    {
        QFETCH(QString, kind);
        QWidget window;
        QAbstractButton* button = makeButton(kind, QStringLiteral("Save"), &window);
        // No layout sizes the button here, so it gets a size by hand; mouseClick() without a
        // position aims at the widget's centre.
        button->resize(120, 40);
        window.show();
        button->setEnabled(false);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
    }

    void accessibleNameIsTheText_data() { kinds_data(); }
    void accessibleNameIsTheText()
    {
        QFETCH(QString, kind);
        QWidget window;
        QAbstractButton* button = makeButton(kind, QStringLiteral("取消"), &window);
        QCOMPARE(button->accessibleName(), QStringLiteral("取消"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("取消"));
        // The accessible interface was fetched before the rename, so it must follow the button's
        // text rather than keep the first one. A button that is not a FilledButton gives null here
        // and is checked for its first name only.
        if (auto* filled = qobject_cast<FilledButton*>(button)) {
            filled->setText(QStringLiteral("确定"));
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("确定"));
        }
    }

    // A filled button paints its colour, a disabled one paints grey, an outlined one only a border.
    void looks()
    {
        FilledButton filled(QStringLiteral("OK"));
        OutlinedButton outlined(QStringLiteral("Cancel"));
        for (QWidget* w : {static_cast<QWidget*>(&filled), static_cast<QWidget*>(&outlined)})
            w->resize(120, 40);
        // QColor ignores the alpha byte when built from a QRgb, so this is plain opaque 24459D.
        const QColor brand(0xFF24459D);
        QCOMPARE(filled.grab().toImage().pixelColor(10, 30), brand);
        filled.setEnabled(false);
        QVERIFY(filled.grab().toImage().pixelColor(10, 30) != brand);
        const QImage outline = outlined.grab().toImage();
        // Column 60 of row 0 is the middle of the top edge of a 120 x 40 button, where the border
        // runs; (10, 30) lies inside it, where the filled button showed its colour.
        QCOMPARE(outline.pixelColor(60, 0), brand);
        QVERIFY(outline.pixelColor(10, 30) != brand);
    }

    // An icon is drawn with the label, both inside the button; disabled, the icon is drawn in its
    // dimmed form, not left out.
    void iconIsDrawn_data() { kinds_data(); }
    void iconIsDrawn()
    {
        QFETCH(QString, kind);
        if (kind == QLatin1String("icon"))
            QSKIP("an icon button is its icon");
        QWidget window;
        QAbstractButton* button = makeButton(kind, QStringLiteral("Take photo"), &window);
        QPixmap red(20, 20);
        red.fill(QColor(0xE0, 0x10, 0x10));
        QPixmap clear(20, 20);
        clear.fill(Qt::transparent);
        button->setIconSize(QSize(20, 20));
        // The pixels an icon changes, against the same button with an invisible icon of that size.
        const auto iconPixels = [&] {
            // Both pictures are taken in the button's present state with icons of one size, so the
            // label stays put and only the icon's own pixels differ.
            button->setIcon(QIcon(clear));
            const QImage without = button->grab().toImage();
            button->setIcon(QIcon(red));
            const QImage with = button->grab().toImage();
            int changed = 0, strongRed = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x) {
                    const QColor c = with.pixelColor(x, y);
                    changed += c != without.pixelColor(x, y);
                    // The icon's colour has red 224 and green 16, so it passes both limits when
                    // drawn undimmed.
                    strongRed += c.red() > 200 && c.green() < 40;
                }
            return std::pair {changed, strongRed};
        };
        // The icon goes in before sizeHint() is asked, so that the width checked below has to make
        // room for it: the text's advance plus 20 pixels.
        button->setIcon(QIcon(red));
        button->resize(button->sizeHint());
        QVERIFY(button->width() >= QFontMetrics(button->font()).horizontalAdvance(button->text()) + 20);
        auto [changed, strongRed] = iconPixels();
        // The icon covers 20 x 20 = 400 pixels at a device pixel ratio of 1, so 300 asks for at
        // least three quarters of it.
        QVERIFY(strongRed >= 300);
        button->setEnabled(false);
        std::tie(changed, strongRed) = iconPixels();
        QCOMPARE(strongRed, 0);
        QVERIFY(changed >= 300);
    }
};

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
