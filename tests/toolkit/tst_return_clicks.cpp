// Return on the toolkit's buttons, by keys sent to the window as a keyboard sends them: the
// button shows pressed while the key is held and clicks when it is let go; a key pressed before
// the click is never lost, but reaches the dialog that the click opened (Esc closes it, a letter
// is typed into it).
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using toolkit::Navigator;

class TestReturnClicks : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> window;
    QLineEdit* pageField = nullptr;
    QAbstractButton* opener = nullptr;
    QPointer<QWidget> dialog;
    int clicks = 0;

    QWindow* keyboard() const { return window->windowHandle(); }

    // The page: a field, then the button of the kind asked for, which opens a dialog holding a
    // field (where the keyboard goes when it opens).
    void openPage(const QString& kind)
    {
        toolkit::RouteEntry page;
        page.name = QStringLiteral("/opener");
        page.page = [this, kind] {
            auto* form = new QWidget;
            auto* column = new QVBoxLayout(form);
            pageField = new QLineEdit(form);
            if (kind == QLatin1String("filled")) {
                opener = new toolkit::FilledButton(QStringLiteral("Open"), form);
            } else if (kind == QLatin1String("icon")) {
                opener = new toolkit::IconButton(QIcon(), QStringLiteral("Open"), form);
            } else {
                opener = new QPushButton(QStringLiteral("Open"), form);
                toolkit::clickOnReturn(opener);
            }
            column->addWidget(pageField);
            column->addWidget(opener);
            connect(opener, &QAbstractButton::clicked, form, [this] {
                ++clicks;
                auto* box = new QWidget;
                auto* boxColumn = new QVBoxLayout(box);
                auto* field = new QLineEdit(box);
                field->setObjectName(QStringLiteral("dialogField"));
                boxColumn->addWidget(field);
                boxColumn->addWidget(new QPushButton(QStringLiteral("OK"), box));
                dialog = box;
                Navigator::instance().showPopup(box, toolkit::PopupOptions {});
            });
            return form;
        };
        Navigator::instance().setRoutes({page});
        Navigator::instance().offAllNamed(QStringLiteral("/opener"));
    }

    // Tab from the page's field puts the keyboard on the button.
    bool reachOpener()
    {
        if (!QTest::qWaitFor([this] { return pageField && QApplication::focusWidget() == pageField; }, testsupport::waitMs(20000)))
            return false;
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        return QApplication::focusWidget() == opener;
    }

    static void kindRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("push button clicking on Return") << "push";
        QTest::newRow("filled button") << "filled";
        QTest::newRow("icon button") << "icon";
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        Navigator::instance().resetForTests();
        Navigator::instance().setHost(window.get());
        clicks = 0;
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        Navigator::instance().resetForTests();
        Navigator::instance().setHost(nullptr);
        window.reset();
        pageField = nullptr;
        opener = nullptr;
    }

    // Held, the button shows pressed and has not clicked; let go, it clicks once.
    void pressShowsWhileTheKeyIsHeld_data() { kindRows(); }
    void pressShowsWhileTheKeyIsHeld()
    {
        QFETCH(QString, kind);
        openPage(kind);
        QVERIFY(reachOpener());
        const QImage plain = opener->grab().toImage();
        QTest::keyPress(keyboard(), Qt::Key_Return);
        QVERIFY(opener->isDown());
        QCOMPARE(clicks, 0);
        QVERIFY(opener->grab().toImage() != plain);
        QTest::keyRelease(keyboard(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QVERIFY(!opener->isDown());
        QVERIFY(dialog && Navigator::instance().isPopupOpen());
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("dialogField")));
    }

    // Return then at once another key, the Return let go first or still held: the button clicks
    // once and the key goes to the dialog the click opened.
    void keyRightAfterReturnReachesTheDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("key");
        for (const char* kind : {"push", "filled", "icon"}) {
            QTest::addRow("%s, Esc after Return", kind) << QString::fromLatin1(kind) << false << int(Qt::Key_Escape);
            QTest::addRow("%s, Esc while Return is held", kind) << QString::fromLatin1(kind) << true << int(Qt::Key_Escape);
            QTest::addRow("%s, a letter while Return is held", kind) << QString::fromLatin1(kind) << true << int(Qt::Key_X);
        }
    }
    void keyRightAfterReturnReachesTheDialog()
    {
        QFETCH(QString, kind);
        QFETCH(bool, held);
        QFETCH(int, key);
        openPage(kind);
        QVERIFY(reachOpener());
        QTest::keyPress(keyboard(), Qt::Key_Return);
        if (!held)
            QTest::keyRelease(keyboard(), Qt::Key_Return);
        QTest::keyClick(keyboard(), Qt::Key(key));
        if (held)
            QTest::keyRelease(keyboard(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QVERIFY(!opener->isDown());
        if (key == Qt::Key_Escape) {
            QTRY_VERIFY(!Navigator::instance().isPopupOpen());
            QTRY_COMPARE(QApplication::focusWidget(), opener);
        } else {
            QVERIFY(dialog && Navigator::instance().isPopupOpen());
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("dialogField"));
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->text(), QStringLiteral("x"));
            QCOMPARE(pageField->text(), QString());
        }
        QCOMPARE(clicks, 1);
    }

    // The keyboard taken away while Return is held (the window gives it to another control):
    // the press it began still clicks, once.
    void focusLostWhileHeldStillClicks_data() { kindRows(); }
    void focusLostWhileHeldStillClicks()
    {
        QFETCH(QString, kind);
        openPage(kind);
        QVERIFY(reachOpener());
        QTest::keyPress(keyboard(), Qt::Key_Return);
        QVERIFY(opener->isDown());
        pageField->setFocus(Qt::OtherFocusReason);
        QVERIFY(!opener->isDown());
        QTRY_COMPARE(clicks, 1);
        QTest::keyRelease(keyboard(), Qt::Key_Return);
        QCOMPARE(clicks, 1);
    }

    // Disabled while Return is held: letting go clicks nothing.
    void disabledWhileHeldDoesNotClick()
    {
        openPage(QStringLiteral("push"));
        QVERIFY(reachOpener());
        QTest::keyPress(keyboard(), Qt::Key_Return);
        QVERIFY(opener->isDown());
        opener->setEnabled(false);
        QTest::keyRelease(keyboard(), Qt::Key_Return);
        QCOMPARE(clicks, 0);
        QVERIFY(!opener->isDown());
        QVERIFY(!Navigator::instance().isPopupOpen());
    }
};

QTEST_MAIN(TestReturnClicks)
#include "tst_return_clicks.moc"
