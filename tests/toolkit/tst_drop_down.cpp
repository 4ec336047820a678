#include "toolkit/DropDown.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using toolkit::DropDown;

class TestDropDown : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DropDown> make()
    {
        auto dd = std::make_unique<DropDown>();
        dd->setLabel(QStringLiteral("Currency"));
        dd->setItems({{1, QStringLiteral("Euro")}, {2, QStringLiteral("Yen")}, {3, QStringLiteral("Dollar")}});
        dd->resize(200, 40);
        dd->show();
        return dd;
    }

private slots:
    void startsEmptyShowingItsLabel()
    {
        auto dd = make();
        QVERIFY(!dd->value().isValid());
        QCOMPARE(dd->accessibleName(), QStringLiteral("Currency"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dd.get())->text(QAccessible::Name), QStringLiteral("Currency"));
    }

    void valueSetByCodeIsNotReported_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("known") << QVariant(2) << "Yen";
        QTest::newRow("unknown") << QVariant(9) << "";
        QTest::newRow("none") << QVariant() << "";
    }
    void valueSetByCodeIsNotReported()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        auto dd = make();
        QSignalSpy changed(dd.get(), &DropDown::changed);
        dd->setValue(value);
        QCOMPARE(dd->value(), shown.isEmpty() ? QVariant() : value);
        QCOMPARE(dd->currentText(), shown);
        QCOMPARE(changed.count(), 0);
    }

    void keyboardChoiceIsReported()
    {
        auto dd = make();
        dd->setValue(1);
        QSignalSpy changed(dd.get(), &DropDown::changed);
        dd->setFocus();
        QTest::keyClick(dd.get(), Qt::Key_Down);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0), QVariant(2));
        QCOMPARE(dd->value(), QVariant(2));
    }

    void mouseChoiceInTheOpenListIsReported()
    {
        auto dd = make();
        QSignalSpy changed(dd.get(), &DropDown::changed);
        QTest::mouseClick(dd.get(), Qt::LeftButton);
        QAbstractItemView* list = dd->view();
        QTRY_VERIFY(list->isVisible());
        // The open list ignores a release that comes right after it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect third = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0), QVariant(3));
        QCOMPARE(dd->currentText(), QStringLiteral("Dollar"));
    }

    void wheelOverTheClosedBoxChangesNothing()
    {
        auto dd = make();
        dd->setValue(1);
        QSignalSpy changed(dd.get(), &DropDown::changed);
        const QPointF at(20, 20);
        QWheelEvent wheel(at, dd->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(dd.get(), &wheel);
        QCOMPARE(dd->value(), QVariant(1));
        QCOMPARE(changed.count(), 0);
    }

    void replacingItemsKeepsTheChoiceWhenStillOffered()
    {
        auto dd = make();
        dd->setValue(3);
        dd->setItems({{3, QStringLiteral("Dollar (US)")}, {4, QStringLiteral("Franc")}});
        QCOMPARE(dd->value(), QVariant(3));
        QCOMPARE(dd->currentText(), QStringLiteral("Dollar (US)"));
        dd->setItems({{4, QStringLiteral("Franc")}});
        QVERIFY(!dd->value().isValid());
    }
};

QTEST_MAIN(TestDropDown)
#include "tst_drop_down.moc"
