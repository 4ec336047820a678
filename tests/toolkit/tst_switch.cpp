#include "toolkit/Switch.h"

#include "support/ButtonPresses.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

class TestSwitch : public QObject {
    Q_OBJECT
private slots:
    // A click, Space, Return and Enter flip it alike, once a press.
    void flipsByClickAndKeys_data()
    {
        testsupport::addButtonPressRows();
    }
    void flipsByClickAndKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto* s = new toolkit::Switch(QStringLiteral("Inventory tracking"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy toggled(s, &QAbstractButton::toggled);
        QVERIFY(!s->isChecked());
        if (key) {
            s->setFocus();
            QTest::keyClick(s, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            // The thumb's far end counts as well as its middle.
            QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 2, s->height() / 2));
        }
        QTRY_VERIFY(s->isChecked());
        QTRY_VERIFY(!s->isDown());  // the press shown by a key has ended
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(s->accessibleName(), QStringLiteral("Inventory tracking"));
        QVERIFY(s->focusPolicy() & Qt::TabFocus);
    }

    void thumbSitsOnTheTrailingEndWhenOn_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void thumbSitsOnTheTrailingEndWhenOn()
    {
        QFETCH(Qt::LayoutDirection, direction);
        toolkit::Switch s;
        s.setLayoutDirection(direction);
        s.resize(s.sizeHint());
        s.setChecked(true);
        const QImage image = s.grab().toImage();
        const int y = image.height() / 2;
        const QColor left = image.pixelColor(image.width() / 5, y);
        const QColor right = image.pixelColor(image.width() * 4 / 5, y);
        // The white thumb covers the trailing end; the blue track shows at the other.
        const bool thumbRight = right.lightness() > left.lightness();
        QCOMPARE(thumbRight, direction == Qt::LeftToRight);
    }
};

QTEST_MAIN(TestSwitch)
#include "tst_switch.moc"
