#include "toolkit/DropDown.h"

#include "support/FocusMarks.h"
#include "support/OpenList.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QAccessible>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using toolkit::DropDown;

class TestDropDown : public QObject {
    Q_OBJECT

    // Shows `window` at `size`, active, and gives `focus` the focus as Tab would; false when
    // either does not happen.
    static bool shownWithFocusOn(QWidget& window, QSize size, QWidget* focus)
    {
        window.resize(size);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        focus->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([focus] { return focus->hasFocus(); }, testsupport::waitMs(20000));
    }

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

    // A reader takes the box's shown text from its text, and hears it after the caption: the
    // choice made by keys is there, and nothing while none is made.
    void readerGetsTheChoiceAsText()
    {
        auto dd = make();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dd.get());
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);
        dd->setFocus();
        QTest::keyClick(dd.get(), Qt::Key_Down);
        QCOMPARE(dd->currentText(), QStringLiteral("Euro"));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Euro"));
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Euro"));
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Currency"));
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
        // The open list ignores a release that comes within a double-click's time after it
        // opened: that time is made 1 ms here, and a timer due after it shows it has passed.
        QStyleHints* hints = QGuiApplication::styleHints();
        const int doubleClick = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(1);
        QTest::mouseClick(dd.get(), Qt::LeftButton);
        bool passed = false;
        QTimer::singleShot(5, dd.get(), [&passed] { passed = true; });
        QAbstractItemView* list = dd->view();
        QTRY_VERIFY(list->isVisible());
        QTRY_VERIFY(passed);
        hints->setMouseDoubleClickInterval(doubleClick);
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

    // Keyboard focus shows on the box, with or without its underline: the arrow keys change the
    // choice, so the user must see which box they go to.
    void focusedBoxLooksDifferent_data()
    {
        QTest::addColumn<bool>("underlined");
        QTest::newRow("underlined") << true;
        QTest::newRow("without underline (filter boxes)") << false;
    }
    void focusedBoxLooksDifferent()
    {
        QFETCH(bool, underlined);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* dd = new DropDown(&window);
        dd->setUnderlined(underlined);
        dd->setItems({{1, QStringLiteral("All")}, {2, QStringLiteral("Paid")}});
        dd->setValue(1);
        layout->addWidget(other);
        layout->addWidget(dd);
        window.resize(400, 60);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        const QImage unfocused = dd->grab().toImage();
        dd->setFocus();
        QTRY_VERIFY(dd->hasFocus());
        QVERIFY2(dd->grab().toImage() != unfocused, "the focused box looks like an unfocused one");
    }

    // The open list stays inside the window, however the box sits and whichever way the text runs.
    void openListStaysInsideTheWindow_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("nearTheEnd");  // the box at the window's bottom trailing corner
        QTest::newRow("left to right, bottom corner") << false << true;
        QTest::newRow("right to left, bottom corner") << true << true;
        QTest::newRow("right to left, top") << true << false;
    }
    void openListStaysInsideTheWindow()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, nearTheEnd);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        auto* dd = new DropDown(&window);
        std::vector<toolkit::DropDownItem> items;
        for (int i = 0; i < 40; ++i)
            items.push_back({i, QStringLiteral("A rather long country name number %1 (+%1)").arg(i)});
        dd->setItems(items);
        dd->setFixedWidth(90);
        if (nearTheEnd) {
            layout->addStretch(1);
            row->addStretch(1);
        }
        row->addWidget(dd);
        layout->addLayout(row);
        if (!nearTheEnd)
            layout->addStretch(1);
        window.setGeometry(120, 120, 320, 220);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dd->showPopup();
        QWidget* popup = dd->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
        QVERIFY2(inside.contains(popup->frameGeometry()),
                 qPrintable(QStringLiteral("list at %1,%2 %3x%4").arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
        // It still shows its items, and scrolls to the rest.
        QVERIFY(dd->view()->visualRect(dd->model()->index(0, 0)).height() > 0);
        dd->hidePopup();
    }

    // A click opens the list below its box as a menu drops, whichever item is chosen and whichever
    // way the text runs; above it only where the window has no room below. A box asked to open
    // over itself keeps its list on it.
    void openListDropsBelowItsBox_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("atTheBottom");
        QTest::addColumn<bool>("overBox");
        QTest::newRow("left to right, room below") << false << false << false;
        QTest::newRow("right to left, room below") << true << false << false;
        QTest::newRow("left to right, room above only") << false << true << false;
        QTest::newRow("right to left, room above only") << true << true << false;
        QTest::newRow("over its box") << false << false << true;
    }
    void openListDropsBelowItsBox()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, atTheBottom);
        QFETCH(bool, overBox);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&window);
        auto* dd = new DropDown(&window);
        dd->setListOverBox(overBox);
        std::vector<toolkit::DropDownItem> items;
        // A long list, as the dialling codes are: the style makes it as tall as the screen allows.
        for (int i = 0; i < 60; ++i)
            items.push_back({i, QStringLiteral("Country %1 (+%1)").arg(i)});
        dd->setItems(items);
        dd->setValue(5);
        layout->addStretch(atTheBottom ? 6 : 1);
        layout->addWidget(dd);
        layout->addStretch(atTheBottom ? 1 : 6);
        window.setGeometry(100, 100, 430, 800);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(dd, Qt::LeftButton);
        QWidget* popup = dd->view()->window();
        QTRY_VERIFY(popup->isVisible());
        if (overBox) {
            const QRect box(dd->mapToGlobal(QPoint(0, 0)), dd->size());
            QVERIFY2(popup->frameGeometry().intersects(box), qPrintable(QStringLiteral("%1,%2 %3x%4 box at %5").arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height()).arg(box.y())));
        } else {
            const QString misplaced = testsupport::listBesideItsBox(dd);
            QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
            QCOMPARE(popup->frameGeometry().top() > dd->mapToGlobal(QPoint(0, 0)).y(), !atTheBottom);
            // The window shrinks with the long list open: it stays beside its box, cut to the room
            // there, never laid over the box it belongs to.
            const QPoint boxBefore = dd->mapToGlobal(QPoint(0, 0));
            window.setGeometry(100, 100, 430, 560);
            QTRY_VERIFY(dd->mapToGlobal(QPoint(0, 0)) != boxBefore);
            QVERIFY(popup->isVisible());
            QTRY_VERIFY2(testsupport::listBesideItsBox(dd).isEmpty(), qPrintable(testsupport::listBesideItsBox(dd)));
        }
        // The chosen item shows whole in the list, drawn chosen.
        const QModelIndex chosen = dd->model()->index(5, 0);
        const QRect row = dd->view()->visualRect(chosen);
        QVERIFY(row.top() >= 0 && row.bottom() < dd->view()->viewport()->height());
        QVERIFY(dd->view()->selectionModel()->isSelected(chosen));
        dd->hidePopup();
    }

    // The window changes while the list is open (resized by the user or by a layout of its own,
    // moved): the list follows its box, stays inside the window, and a choice made in it is
    // reported.
    void openListFollowsItsBox_data()
    {
        QTest::addColumn<QRect>("to");
        QTest::newRow("larger and moved") << QRect(160, 150, 520, 460);
        QTest::newRow("smaller") << QRect(100, 100, 300, 240);
        QTest::newRow("moved only") << QRect(220, 180, 360, 320);
    }
    void openListFollowsItsBox()
    {
        QFETCH(QRect, to);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        auto* dd = new DropDown(&window);
        dd->setItems({{1, QStringLiteral("Euro")}, {2, QStringLiteral("Yen")}, {3, QStringLiteral("Dollar")}});
        dd->setValue(1);
        dd->setFixedWidth(120);
        layout->addStretch(2);
        row->addStretch(1);
        row->addWidget(dd);
        row->addStretch(1);
        layout->addLayout(row);
        layout->addStretch(3);
        window.setGeometry(100, 100, 360, 320);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changed(dd, &DropDown::changed);
        QTest::mouseClick(dd, Qt::LeftButton);
        QWidget* popup = dd->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const auto beside = [dd, popup, &window] {
            const QRect box(dd->mapToGlobal(QPoint(0, 0)), dd->size());
            const QRect list = popup->frameGeometry();
            const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
            const bool nextTo = list.top() == box.bottom() + 1 || list.bottom() == box.top() - 1 || list.intersects(box);
            const bool across = list.left() <= box.right() && list.right() >= box.left();
            return inside.contains(list) && nextTo && across;
        };
        QVERIFY(beside());
        const QPoint boxBefore = dd->mapToGlobal(QPoint(0, 0));
        window.setGeometry(to);
        QTRY_VERIFY(dd->mapToGlobal(QPoint(0, 0)) != boxBefore);  // the layout has moved the box
        QVERIFY(popup->isVisible());
        QTRY_VERIFY2(beside(), qPrintable(QStringLiteral("list at %1,%2 %3x%4, box at %5,%6")
                                              .arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())
                                              .arg(dd->mapToGlobal(QPoint(0, 0)).x()).arg(dd->mapToGlobal(QPoint(0, 0)).y())));
        // The choice, as a person makes it with the keys.
        QTest::keyClick(dd->view(), Qt::Key_Down);
        QTest::keyClick(dd->view(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0), QVariant(2));
        QCOMPARE(dd->currentText(), QStringLiteral("Yen"));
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
    // Return and Enter open the closed list as Space does, and leave the choice as it was; the
    // arrows then move in the open list.
    void returnOpensTheListAsSpaceDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnOpensTheListAsSpaceDoes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Type"));
        dd->setItems({{1, QStringLiteral("All")}, {2, QStringLiteral("Paid")}, {3, QStringLiteral("Refunded")}});
        dd->setValue(2);
        layout->addWidget(dd);
        QVERIFY(shownWithFocusOn(window, QSize(300, 300), dd));
        QSignalSpy changed(dd, &DropDown::changed);
        QTest::keyClick(dd, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(dd->view()->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(dd)->state().expanded, true);
        QCOMPARE(dd->value(), QVariant(2));
        QCOMPARE(changed.count(), 0);
        // In the open list Return takes the row the arrows reached, whichever key opened it.
        QTest::keyClick(dd->view(), Qt::Key_Down);
        QTest::keyClick(dd->view(), Qt::Key_Return);
        QTRY_VERIFY(!dd->view()->isVisible());
        QCOMPARE(dd->value(), QVariant(3));
        QCOMPARE(changed.count(), 1);
    }

    // The open list is read as the box's: the list and the window it opens in are named by the
    // box's label, or by the name the screen gave the box in its stead.
    void openListIsNamedByItsBox_data()
    {
        QTest::addColumn<QString>("name");  // given to the box besides its label; empty: none
        QTest::addColumn<QString>("heard");
        QTest::newRow("label") << QString() << "Currency";
        QTest::newRow("name") << "Currency of the price" << "Currency of the price";
    }
    void openListIsNamedByItsBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, heard);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Currency"));
        if (!name.isEmpty())
            dd->setAccessibleName(name);
        dd->setItems({{1, QStringLiteral("Euro")}, {2, QStringLiteral("Yen")}});
        layout->addWidget(dd);
        QVERIFY(shownWithFocusOn(window, QSize(300, 300), dd));
        QTest::keyClick(dd, Qt::Key_Space);
        QTRY_VERIFY(dd->view()->isVisible());
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dd);
        QCOMPARE(box->text(QAccessible::Name), heard);
        QAccessibleInterface* list = box->child(0);
        QVERIFY(list);
        QCOMPARE(list->object(), static_cast<QObject*>(dd->view()));
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), heard);
        // Every node the list lies in up to the window it opens in says whose it is.
        QWidget* frameWindow = dd->view()->window();
        const auto inFrame = [frameWindow](QAccessibleInterface* node) {
            return node && node->object() && node->object()->isWidgetType() && static_cast<QWidget*>(node->object())->window() == frameWindow;
        };
        int between = 0;
        for (QAccessibleInterface* up = list->parent(); inFrame(up) && between < 10; up = up->parent(), ++between)
            QVERIFY2(up->text(QAccessible::Name) == heard,
                     qPrintable(QStringLiteral("role %1 %2 is named \"%3\"").arg(int(up->role())).arg(QString::fromLatin1(up->object()->metaObject()->className()), up->text(QAccessible::Name))));
        QVERIFY(between >= 1);
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(dd->view()->window());
        QVERIFY(frame && frame->object() != dd->view());
        QCOMPARE(frame->text(QAccessible::Name), heard);
        QTest::keyClick(dd->view(), Qt::Key_Escape);
        QTRY_VERIFY(!dd->view()->isVisible());
    }

    // While the list is open a reader finds the list and its box, not the rest of the form; it
    // comes back however the list closes, or when the box itself goes with its list open.
    void openListCoversTheFormForReaders_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("return") << "return";
        QTest::newRow("escape") << "escape";
        QTest::newRow("click outside") << "click";
        QTest::newRow("box deleted") << "delete";
    }
    void openListCoversTheFormForReaders()
    {
        QFETCH(QString, closedBy);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* name = new QLineEdit(&window);
        name->setAccessibleName(QStringLiteral("Name"));
        layout->addWidget(name);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Type"));
        dd->setItems({{1, QStringLiteral("All")}, {2, QStringLiteral("Paid")}});
        layout->addWidget(dd);
        auto* add = new QPushButton(QStringLiteral("Add"), &window);
        layout->addWidget(add);
        QVERIFY(shownWithFocusOn(window, QSize(300, 300), dd));
        QCOMPARE(QAccessible::queryAccessibleInterface(add)->role(), QAccessible::Button);
        const auto hidden = [name] { return QAccessible::queryAccessibleInterface(name)->state().invisible; };
        QVERIFY(!hidden());
        QTest::keyClick(dd, Qt::Key_Return);
        QTRY_VERIFY(dd->view()->isVisible());
        QVERIFY(hidden());
        QVERIFY(!QAccessible::queryAccessibleInterface(dd)->state().invisible);
        if (closedBy == QLatin1String("return"))
            QTest::keyClick(dd->view(), Qt::Key_Return);
        else if (closedBy == QLatin1String("escape"))
            QTest::keyClick(dd->view(), Qt::Key_Escape);
        else if (closedBy == QLatin1String("click"))
            QTest::mouseClick(dd->view()->window(), Qt::LeftButton, {}, QPoint(-4, -4));
        else
            delete dd;
        QTRY_VERIFY(!hidden());
        // Uncovered, the controls read as they did before: the button a pressable button, the
        // field an editable text with its text, whatever took the keyboard meanwhile.
        add->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* addNode = QAccessible::queryAccessibleInterface(add);
        QCOMPARE(addNode->role(), QAccessible::Button);
        QCOMPARE(addNode->text(QAccessible::Name), QStringLiteral("Add"));
        QVERIFY(addNode->state().focused);
        QVERIFY(addNode->actionInterface() && addNode->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        name->setText(QStringLiteral("Ana"));
        QAccessibleInterface* nameNode = QAccessible::queryAccessibleInterface(name);
        QCOMPARE(nameNode->role(), QAccessible::EditableText);
        QVERIFY(nameNode->textInterface());
        QCOMPARE(nameNode->textInterface()->text(0, 3), QStringLiteral("Ana"));
    }

    // An underlined box that the keyboard reaches is rung at 3:1 all around, as every other
    // control is, over the thin underline; once the mouse is in use only a thicker underline
    // marks it.
    void underlinedBoxIsRungForTheKeyboard()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(12, 12, 12, 12);
        auto* other = new QLineEdit(&window);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Country"));
        dd->setItems({{1, QStringLiteral("Chile")}, {2, QStringLiteral("Peru")}});
        dd->setValue(1);
        layout->addWidget(other);
        layout->addWidget(dd);
        QVERIFY(shownWithFocusOn(window, QSize(400, 64), other));
        const QImage plain = testsupport::shownPixels(dd);
        QTest::keyClick(other, Qt::Key_Tab);
        QTRY_VERIFY(dd->hasFocus());
        const QImage rung = testsupport::shownPixels(dd);
        const testsupport::FocusMark mark = testsupport::focusMark(plain, rung);
        QVERIFY2(mark.contrast >= 3, qPrintable(mark.ring.name() + QStringLiteral(" on ") + mark.around.name()));
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge}) {
            const double cover = testsupport::markEdgeCover(plain, rung, edge);
            QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1: %2").arg(int(edge)).arg(cover)));
        }

        // A click beside it that takes no focus: the box keeps the keys, shown by its underline.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dd->hasFocus());
        const QImage clicked = testsupport::shownPixels(dd);
        const int above = dd->height() - 2;
        QCOMPARE(testsupport::focusMark(plain.copy(0, 0, dd->width(), above), clicked.copy(0, 0, dd->width(), above)).pixels, 0);
        QVERIFY(testsupport::focusMark(plain, clicked).pixels >= dd->width());
    }

    // A choice made with the keys in the open list leaves the keyboard's ring on the box at once,
    // however the list was opened: the keyboard chose, so no further key is needed to see where
    // it is.
    void keyboardChoiceLeavesTheRing_data()
    {
        QTest::addColumn<QString>("openedBy");
        QTest::addColumn<int>("choosingKey");
        QTest::newRow("space, return") << "space" << int(Qt::Key_Return);
        QTest::newRow("return, enter") << "return" << int(Qt::Key_Enter);
        QTest::newRow("click, return") << "click" << int(Qt::Key_Return);
    }
    void keyboardChoiceLeavesTheRing()
    {
        QFETCH(QString, openedBy);
        QFETCH(int, choosingKey);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(12, 12, 12, 12);
        auto* other = new QLineEdit(&window);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Country"));
        dd->setItems({{1, QStringLiteral("Chile")}, {2, QStringLiteral("Peru")}, {3, QStringLiteral("Spain")}});
        dd->setValue(1);
        layout->addWidget(other);
        layout->addWidget(dd);
        QVERIFY(shownWithFocusOn(window, QSize(400, 64), other));
        const QImage plain = testsupport::shownPixels(dd);
        QTest::keyClick(other, Qt::Key_Tab);
        QTRY_VERIFY(dd->hasFocus());
        if (openedBy == QLatin1String("click"))
            QTest::mouseClick(dd, Qt::LeftButton, {}, QPoint(dd->width() / 2, dd->height() / 2));
        else
            QTest::keyClick(dd, openedBy == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        QTRY_VERIFY(dd->view()->isVisible());
        QTest::keyClick(dd->view(), Qt::Key_Down);
        QTest::keyClick(dd->view(), Qt::Key(choosingKey), choosingKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_VERIFY(!dd->view()->isVisible());
        QCOMPARE(dd->value(), QVariant(2));
        QTRY_VERIFY(dd->hasFocus());
        // No key after the choice: the ring is drawn around the box now, not only its underline.
        const QImage chosen = testsupport::shownPixels(dd);
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge}) {
            const double cover = testsupport::markEdgeCover(plain, chosen, edge);
            QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1: %2").arg(int(edge)).arg(cover)));
        }
    }

    // A box refused by its form keeps its red underline whether or not it has the focus, so the
    // keyboard's arrival shows as a ring of its own, at 3:1 against the page.
    void refusedBoxShowsTheKeyboardFocus()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* dd = new DropDown(&window);
        dd->setLabel(QStringLiteral("Country"));
        dd->setItems({{1, QStringLiteral("Chile")}, {2, QStringLiteral("Peru")}});
        layout->addWidget(other);
        layout->addWidget(dd);
        QVERIFY(shownWithFocusOn(window, QSize(400, 60), other));
        dd->setRefusal(QStringLiteral("Please choose a country"));
        QCOMPARE(dd->refusal(), QStringLiteral("Please choose a country"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dd)->text(QAccessible::Description), QStringLiteral("Please choose a country"));
        const QImage unfocused = testsupport::shownPixels(dd);
        QTest::keyClick(other, Qt::Key_Tab);
        QTRY_VERIFY(dd->hasFocus());
        const testsupport::FocusMark mark = testsupport::focusMark(unfocused, testsupport::shownPixels(dd));
        QVERIFY2(mark.pixels >= std::min(dd->width(), dd->height()), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(mark.ring.name() + QStringLiteral(" on ") + mark.around.name()));
        dd->setRefusal(QString());
        QVERIFY(dd->refusal().isEmpty());
        QVERIFY(dd->accessibleDescription().isEmpty());
    }
};

QTEST_MAIN(TestDropDown)
#include "tst_drop_down.moc"
