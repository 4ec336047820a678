// A popup over a page holds the keyboard: keys, shortcuts and focus requests of the page under it
// come to nothing, Return presses the focused or the default button, and closing a popup gives
// the keyboard back to the control that opened it.
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using toolkit::Navigator;

namespace {

// A question with a field, Cancel and a default OK.
QWidget* popupQuestion(const QString& name)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    auto* field = new QLineEdit(box);
    field->setObjectName(QStringLiteral("popupField"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), box);
    cancel->setObjectName(QStringLiteral("popupCancel"));
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setObjectName(QStringLiteral("popupOk"));
    ok->setDefault(true);
    column->addWidget(field);
    column->addWidget(cancel);
    column->addWidget(ok);
    return box;
}

template <class W>
W* popupChild(QWidget* popup, const char* name)
{
    return popup->findChild<W*>(QLatin1String(name));
}

}  // namespace

class TestPopupKeyboard : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> window;
    QLineEdit* pageField = nullptr;
    QPushButton* pageButton = nullptr;
    int pageShortcuts = 0;

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        auto& nav = Navigator::instance();
        nav.resetForTests();
        nav.setHost(window.get());
        toolkit::RouteEntry page;
        page.name = QStringLiteral("/form");
        page.page = [this] {
            auto* form = new QWidget;
            auto* column = new QVBoxLayout(form);
            pageField = new QLineEdit(form);
            pageField->setObjectName(QStringLiteral("pageField"));
            pageButton = new QPushButton(QStringLiteral("Save"), form);
            column->addWidget(pageField);
            column->addWidget(pageButton);
            auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), form);
            connect(save, &QShortcut::activated, form, [this] { ++pageShortcuts; });
            return form;
        };
        nav.setRoutes({page});
        pageShortcuts = 0;
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        nav.offAllNamed(QStringLiteral("/form"));
        QTRY_COMPARE(QApplication::focusWidget(), pageField);  // a new page: its first control
    }
    void cleanup()
    {
        Navigator::instance().resetForTests();
        Navigator::instance().setHost(nullptr);
        window.reset();
    }

    void pageUnderAPopupTakesNoKeys()
    {
        auto& nav = Navigator::instance();
        QTest::keyClicks(pageField, QStringLiteral("12"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pageShortcuts, 1);
        QWidget* popup = popupQuestion(QStringLiteral("question"));
        toolkit::PopupOptions options;
        options.barrierDismissible = false;
        nav.showPopup(popup, options);
        QCOMPARE(QApplication::focusWidget(), popupChild<QPushButton>(popup, "popupOk"));

        press(Qt::Key_S, Qt::ControlModifier);
        QTest::keyClicks(pageField, QStringLiteral("3"));  // a key that still finds the page's field
        pageField->setFocus(Qt::OtherFocusReason);          // and the page asking for the keyboard
        QTRY_VERIFY(popup->isAncestorOf(QApplication::focusWidget()));
        press(Qt::Key_0);
        QCOMPARE(pageShortcuts, 1);
        QCOMPARE(pageField->text(), QStringLiteral("12"));

        nav.closePopup(popup);
        QCOMPARE(QApplication::focusWidget(), pageField);  // where it was opened from
        press(Qt::Key_S, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QCOMPARE(pageShortcuts, 2);
        QCOMPARE(pageField->text(), QStringLiteral("123"));
    }

    void tabCyclesInsideThePopup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("tab") << int(Qt::Key_Tab) << QStringList({"popupField", "popupCancel", "popupOk", "popupField"});
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << QStringList({"popupCancel", "popupField", "popupOk", "popupCancel"});
    }
    void tabCyclesInsideThePopup()
    {
        QFETCH(int, key);
        QFETCH(QStringList, visited);
        QWidget* popup = popupQuestion(QStringLiteral("question"));
        Navigator::instance().showPopup(popup);
        QStringList seen;
        for (int i = 0; i < visited.size(); ++i) {
            press(Qt::Key(key));
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, visited);
    }

    // Return presses the focused button, or the default one from a control that takes no Return.
    void returnPressesAButton_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("from the field") << "popupField" << "popupOk";
        QTest::newRow("on cancel") << "popupCancel" << "popupCancel";
        QTest::newRow("on ok") << "popupOk" << "popupOk";
    }
    void returnPressesAButton()
    {
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        QWidget* popup = popupQuestion(QStringLiteral("question"));
        Navigator::instance().showPopup(popup);
        QString clicked;
        for (auto* b : popup->findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, popup, [&clicked, b] { clicked += b->objectName(); });
        popup->findChild<QWidget*>(focused)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QTRY_COMPARE(clicked, pressed);
    }

    // A popup opened from another gives the keyboard back to the first one's button, and the
    // first one back to the page.
    void nestedPopupsGiveTheKeyboardBack()
    {
        auto& nav = Navigator::instance();
        pageButton->setFocus(Qt::TabFocusReason);
        QWidget* first = popupQuestion(QStringLiteral("first"));
        nav.showPopup(first);
        auto* cancel = popupChild<QPushButton>(first, "popupCancel");
        cancel->setFocus(Qt::TabFocusReason);
        QWidget* second = popupQuestion(QStringLiteral("second"));
        nav.showPopup(second);
        QCOMPARE(QApplication::focusWidget(), popupChild<QPushButton>(second, "popupOk"));
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab);
            QVERIFY(second->isAncestorOf(QApplication::focusWidget()));
        }
        nav.closePopup(second);
        QCOMPARE(QApplication::focusWidget(), cancel);
        nav.closePopup(first);
        QCOMPARE(QApplication::focusWidget(), pageButton);
    }

    // A toast over the dialog leaves Esc to cancel it, from whichever control has the keyboard.
    void escUnderAToastCancelsTheDialog_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("on the field") << "popupField";
        QTest::newRow("on cancel") << "popupCancel";
        QTest::newRow("on the default button") << "popupOk";
    }
    void escUnderAToastCancelsTheDialog()
    {
        QFETCH(QString, focused);
        auto& nav = Navigator::instance();
        auto* overlay = new toolkit::LoadingOverlay(window.get());
        QWidget* popup = popupQuestion(QStringLiteral("question"));
        QString clicked;
        for (auto* b : popup->findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, popup, [&clicked, b] { clicked += b->objectName(); });
        nav.showPopup(popup);
        popup->findChild<QWidget*>(focused)->setFocus(Qt::TabFocusReason);
        overlay->showToast(QStringLiteral("Saved"), 60000);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        press(Qt::Key_Escape);
        QVERIFY(!nav.isPopupOpen());
        QCOMPARE(clicked, QString());
        QVERIFY(overlay->isShowingToast());
        QCOMPARE(QApplication::focusWidget(), pageField);  // back where the dialog was opened from
        overlay->dismiss();
    }

    // Return and Space under a toast do what they do without it: a message that came up (a
    // refused entry) does not swallow the user's next key. Return presses the focused button or,
    // from the field, the default one; Space presses the focused button.
    void keysUnderAToastPressAsWithout_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("return on the field") << "popupField" << int(Qt::Key_Return) << "popupOk";
        QTest::newRow("return on cancel") << "popupCancel" << int(Qt::Key_Return) << "popupCancel";
        QTest::newRow("return on the default button") << "popupOk" << int(Qt::Key_Return) << "popupOk";
        QTest::newRow("space on cancel") << "popupCancel" << int(Qt::Key_Space) << "popupCancel";
    }
    void keysUnderAToastPressAsWithout()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        auto* overlay = new toolkit::LoadingOverlay(window.get());
        QWidget* popup = popupQuestion(QStringLiteral("question"));
        QString clicked;
        for (auto* b : popup->findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, popup, [&clicked, b] { clicked += b->objectName(); });
        Navigator::instance().showPopup(popup);
        popup->findChild<QWidget*>(focused)->setFocus(Qt::TabFocusReason);
        overlay->showToast(QStringLiteral("Saved"), 60000);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        press(Qt::Key(key));
        QTRY_COMPARE(clicked, pressed);
        QVERIFY(overlay->isShowingToast());  // pressed while the toast still showed
        overlay->dismiss();
    }
};

QTEST_MAIN(TestPopupKeyboard)
#include "tst_popup_keyboard.moc"
