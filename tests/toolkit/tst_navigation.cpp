/*
 * Drives the navigator, the controller registry and the loading overlay through real widgets in a
 * small shown host window. Opening a route runs its binding, which registers a controller, and
 * builds its page; leaving the route releases what it owns. The tests follow that path with two
 * global counters for construction and closing, and with QPointer to see when an object is really
 * gone. Navigator and Registry are singletons, so init() sets them up and cleanup() resets them
 * around every test function. Deletion is deferred, which is why tests flush the DeferredDelete
 * events before they expect a null pointer.
 */
#include "toolkit/Controller.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using toolkit::Navigator;
using toolkit::Registry;

namespace {

// Counts constructor runs of all three controller classes below; init() zeroes it, so a test can
// compare with absolute numbers.
int g_created = 0;
// Counts onClose() calls of ScreenController and EagerController only. FenixController does not
// override onClose(), so its release leaves this number alone.
int g_closed = 0;

// The controller of the lazily bound pages. Its value starts at 0, so a test that writes 7 can
// tell a kept instance from a new one.
class ScreenController : public toolkit::Controller {
    Q_OBJECT
public:
    ScreenController() { ++g_created; }
    void onClose() override { ++g_closed; }
    int value = 0;
};

// A type of its own for /login, because the registry looks controllers up by type: with /sale over
// /login both are registered at once, and each has to be found separately.
class EagerController : public toolkit::Controller {
    Q_OBJECT
public:
    EagerController() { ++g_created; }
    void onClose() override { ++g_closed; }
};

// Registered by /fee with a factory that outlives the route, and by the pane test with one that
// does not. Tests watch its lifetime through QPointer.
class FenixController : public toolkit::Controller {
    Q_OBJECT
public:
    FenixController() { ++g_created; }
};

// Sends whatever route it is asked about to /login. It serves both as the middleware of /guarded
// and as the unknown-route guard; /login itself has no middleware, so the redirect ends there.
class ToLogin : public toolkit::RouteMiddleware {
public:
    std::optional<QString> redirect(const QString&) override { return QStringLiteral("/login"); }
};

// Builds a route whose binding registers only a factory. Opening such a route leaves g_created
// unchanged until something looks ScreenController up.
toolkit::RouteEntry lazyPage(const char* name)
{
    toolkit::RouteEntry p;
    p.name = QString::fromLatin1(name);
    p.binding = [] { Registry::instance().lazyPut<ScreenController>([] { return new ScreenController; }); };
    p.page = [] { return new QWidget; };
    return p;
}

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function, and before every row of a data-driven one, so
    // each starts from a new host and a fresh route table.
    void init()
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        // The host must be shown: a child widget reports isVisible() only when its ancestors are
        // visible too, and several tests check that.
        host->show();
        auto& nav = Navigator::instance();
        nav.setHost(host.get());
        toolkit::RouteEntry login;
        login.name = QStringLiteral("/login");
        // The instance is made here, inside the binding, so each opening of /login adds one to
        // g_created without any lookup.
        login.binding = [] { Registry::instance().put(new EagerController); };
        login.page = [] { return new QWidget; };
        toolkit::RouteEntry fee;
        fee.name = QStringLiteral("/fee");
        // The last argument, true, keeps the factory registered after the route's release, so a
        // later lookup can build a new instance with /fee no longer open.
        fee.binding = [] { Registry::instance().lazyPut<FenixController>([] { return new FenixController; }, true); };
        fee.page = [] { return new QWidget; };
        toolkit::RouteEntry guarded = lazyPage("/guarded");
        guarded.middlewares.push_back(std::make_shared<ToLogin>());
        nav.setRoutes({login, lazyPage("/sale"), lazyPage("/other"), fee, guarded});
        nav.setRoutingCallback([this](const QString& r) { routed << r; });
        // Cleared after the setup calls, so the list holds only the routes the test itself opens
        // and can be compared whole.
        routed.clear();
        g_created = g_closed = 0;
    }
    // The order matters: the singletons let go of pages and controllers first, then the pending
    // deletions run while the host still exists, and the host goes last. State left in the
    // singletons would otherwise carry over into the next test.
    void cleanup()
    {
        Navigator::instance().setUnknownRouteGuard(nullptr);
        Navigator::instance().resetForTests();
        Registry::instance().resetForTests();
        // A null receiver means all objects. This delivers pending deleteLater() calls at once,
        // without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.reset();
    }

    void atOnceBindingCreatesBeforeThePage()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        // Checked before the lookup below, so the count proves that the binding made the
        // controller and not tryFind().
        QCOMPARE(g_created, 1);
        QVERIFY(Registry::instance().tryFind<EagerController>());
        QCOMPARE(routed, QStringList {QStringLiteral("/login")});
    }

    // Traces one controller through its life: /login makes the count 1, /sale leaves it there, and
    // find() raises it to 2. back() then closes only the controller of /sale, so g_closed is 1 and
    // not 2.
    void lazyControllerCreatedAtFirstLookupAndReleasedWithItsRoute()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        QCOMPARE(g_created, 1);  // only the eager one so far
        auto* sale = toolkit::find<ScreenController>();
        QCOMPARE(g_created, 2);
        sale->value = 7;
        QPointer<ScreenController> guard(sale);

        nav.back();
        // onClose() has already run when back() returns, and the registration is gone too; the
        // object itself is only checked for deletion after the posted events are flushed.
        QCOMPARE(g_closed, 1);
        QVERIFY(!Registry::instance().isRegistered<ScreenController>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());

        nav.toNamed(QStringLiteral("/sale"));
        QCOMPARE(toolkit::find<ScreenController>()->value, 0);  // fresh state
    }

    // Covering a page is not leaving it: /login on top closes nothing, and after back() the lookup
    // returns the very same pointer, so the state of /sale survives.
    void coveredRouteKeepsItsController()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        auto* sale = toolkit::find<ScreenController>();
        nav.toNamed(QStringLiteral("/login"));
        QCOMPARE(g_closed, 0);
        nav.back();
        QCOMPARE(toolkit::find<ScreenController>(), sale);
    }

    void fenixControllerIsRecreatedAfterRelease()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/fee"));
        QPointer<FenixController> first = toolkit::find<FenixController>();
        nav.back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old instance must be gone before the next lookup; otherwise tryFind() could hand
        // back the old object and the test would prove nothing about recreation.
        QVERIFY(first.isNull());
        // The route /fee is closed by now, yet the lookup succeeds because its factory was
        // registered to stay. ScreenController, registered without that flag, is no longer
        // registered after its route closes.
        auto* second = Registry::instance().tryFind<FenixController>();
        QVERIFY(second);
    }

    // A screen's controller registers the controller of a pane after the route was built: it names
    // its route as the owner, discards the pane's instance to get a fresh one, and the route's
    // release closes whatever instance is live then.
    void paneControllerWithExplicitOwnerIsRemovedAndReleased()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        // Identifies this particular opening of /sale, not the route name. It must be read while
        // /sale is on top, since it is passed below as the owner.
        const int saleRoute = nav.currentInstance();
        auto& registry = Registry::instance();
        registry.setCurrentOwner(0);  // as in a rebuild of the pane, outside any route build
        // With the current owner set to 0, only the explicit third argument ties this registration
        // to /sale. The false before it means that the factory goes when the route is released.
        registry.lazyPut<FenixController>([] { return new FenixController; }, false, saleRoute);
        // remove() reports whether a live instance was dropped. Here it returns false, but the
        // factory stays, since find() on the next line still creates an instance.
        QVERIFY(!registry.remove<FenixController>());  // nothing live yet
        QPointer<FenixController> first = toolkit::find<FenixController>();
        QVERIFY(registry.remove<FenixController>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // The factory survived remove() as well, so this lookup builds a second instance, which
        // must start out open and not inherit the closed state of the first.
        QPointer<FenixController> second = registry.tryFind<FenixController>();
        QVERIFY(second);
        QVERIFY(second->isClosed() == false);
        // Releasing /sale has to take the second instance and the factory with it, although the
        // instance was created long after the route was built.
        nav.back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
        QVERIFY(!registry.isRegistered<FenixController>());
    }

    // Works without any route. put() hands over a finished instance and no factory, so after
    // remove() a lookup has nothing to build from and returns null.
    void removeDropsAnInstancePutWithoutFactory()
    {
        auto& registry = Registry::instance();
        QPointer<EagerController> eager = registry.put(new EagerController);
        QVERIFY(registry.remove<EagerController>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(eager.isNull());
        QVERIFY(!registry.tryFind<EagerController>());
    }

    // Both openings of /login register the same type, so the new controller is put while the old
    // route is being replaced. Releasing the old route must close only its own instance: the first
    // pointer becomes null, the second is found and still open.
    void reopeningLoginKeepsTheNewController()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        QPointer<EagerController> first = toolkit::find<EagerController>();
        nav.offAllNamed(QStringLiteral("/login"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        auto* second = Registry::instance().tryFind<EagerController>();
        QVERIFY(second);
        QVERIFY(!second->isClosed());
    }

    void pushAwaitsResultAndReplaceIsNoOpOnCurrent()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        QVariant got;
        // Declared after got, so it is destroyed before it. As the context of the callback it
        // bounds the time in which the captured reference may be used.
        QObject context;
        nav.toNamed(QStringLiteral("/sale")).then(&context, [&got](const QVariant& v) { got = v; });
        // /sale is already on top, so the stack stays as it is and the page pushed above is still
        // the one whose result is awaited.
        nav.offNamed(QStringLiteral("/sale"));
        QCOMPARE(nav.stack(), QStringList({QStringLiteral("/login"), QStringLiteral("/sale")}));
        nav.back(QStringLiteral("refreshData"));
        // The callback need not have run when back() returns, so the check retries while events
        // are processed.
        QTRY_COMPARE(got, QVariant(QStringLiteral("refreshData")));
        nav.back();  // one-page stack: stays
        QCOMPARE(nav.stack(), QStringList {QStringLiteral("/login")});
    }

    // The redirect happens before a page is chosen: the current route is the target of the
    // middleware, not the name that was asked for.
    void middlewareRedirects()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/guarded"));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));
    }

    // A name the table lacks never becomes a page; the unknown-route guard decides where to go.
    void unknownNameOpensNothing()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        // Has to stand before the call that warns. It also makes the test fail if no matching
        // warning arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no route")));
        nav.toNamed(QStringLiteral("/nowhere"));
        QCOMPARE(nav.stack(), QStringList({QStringLiteral("/sale")}));
        nav.setUnknownRouteGuard(std::make_shared<ToLogin>());
        // With the guard set, the same unknown name leads to /login, and since this is
        // offAllNamed() the old /sale page leaves the stack.
        nav.offAllNamed(QStringLiteral("/nowhere"));
        QCOMPARE(nav.stack(), QStringList({QStringLiteral("/login")}));
    }

    // Esc closes a dismissible popup, leaves one that must be answered, and back() never closes
    // a popup that refuses it.
    void escapeAndBackWithPopups()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        auto* dismissible = new QWidget;
        nav.showPopup(dismissible);
        // The key goes to the host, not to the popup, so the navigator has to handle Esc wherever
        // the key arrives within its host.
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QVERIFY(!nav.isPopupOpen());

        toolkit::PopupOptions confirm;
        // Turns off closing by Esc, while closesOnBack keeps its default, so back() still closes
        // the popup.
        confirm.barrierDismissible = false;
        auto* question = new QWidget;
        nav.showPopup(question, confirm);
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QVERIFY(nav.isPopupOpen());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sale"));
        nav.back();  // code may still close it
        QVERIFY(!nav.isPopupOpen());

        toolkit::PopupOptions forced = confirm;
        // Now neither Esc nor back() closes the popup. back() is also not passed on to the page
        // below, so the route stays /sale until closePopup() names the popup.
        forced.closesOnBack = false;
        auto* prompt = new QWidget;
        nav.showPopup(prompt, forced);
        nav.back();
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QVERIFY(nav.isPopupOpen());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sale"));
        nav.closePopup(prompt);

        QTest::keyClick(host.get(), Qt::Key_Escape);  // a page without a back control: back()
        QCOMPARE(nav.currentRoute(), QStringLiteral("/login"));
    }

    // A dialog that only its Cancel button closes has Esc run that Cancel, which may refuse (a
    // dialog busy with its work stays open).
    void escapeRunsThePopupsOwnCancel()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        auto* dialog = new QWidget;
        bool busy = true;
        int asked = 0;
        toolkit::PopupOptions options;
        options.barrierDismissible = false;
        options.closesOnBack = false;
        // With both closing options off, this callback alone decides what Esc does. It counts each
        // call, so the test can tell a refused cancel (asked is 1, popup open) from a key that
        // never arrived.
        options.onEscape = [&nav, dialog, &busy, &asked] {
            ++asked;
            if (!busy)
                nav.closePopup(dialog);
        };
        nav.showPopup(dialog, options);
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QCOMPARE(asked, 1);
        QVERIFY(nav.isPopupOpen());
        // The same key now gets through: asked becomes 2 and the callback closes the dialog. Esc
        // must not also go on to the page under it.
        busy = false;
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QCOMPARE(asked, 2);
        QVERIFY(!nav.isPopupOpen());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sale"));  // the page under it stays
    }

    // What lies under the top popup is drawn but out of a screen reader's tree, and reports
    // itself invisible: the page under a dialog, and a dialog under another one. Each comes back
    // as what covered it closes.
    void coveredPartsLeaveTheTree()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        QWidget* page = nav.currentPage();
        // Needs both conditions: the widget is listed among the children of the host's node, and
        // its own node does not report itself invisible. Children are checked for null before use.
        const auto readable = [this](QWidget* w) {
            QAccessibleInterface* hostNode = QAccessible::queryAccessibleInterface(host.get());
            bool listed = false;
            for (int i = 0; i < hostNode->childCount(); ++i)
                if (QAccessibleInterface* child = hostNode->child(i); child && child->object() == w)
                    listed = true;
            return listed && !QAccessible::queryAccessibleInterface(w)->state().invisible;
        };
        QVERIFY(readable(page));
        auto* first = new QWidget;
        nav.showPopup(first);
        // The navigator wraps a popup in a barrier widget. The barrier, not the popup's content,
        // is the host's direct child, so the tree checks are made on it.
        QWidget* firstBarrier = first->parentWidget();
        QVERIFY(page->isVisible());
        QVERIFY(!readable(page));
        QVERIFY(QAccessible::queryAccessibleInterface(page)->state().invisible);
        QVERIFY(readable(firstBarrier));
        auto* second = new QWidget;
        nav.showPopup(second);
        QWidget* secondBarrier = second->parentWidget();
        QVERIFY(!readable(page));
        QVERIFY(!readable(firstBarrier));
        QVERIFY(readable(secondBarrier));
        // Uncovers one layer only. The first popup becomes readable again, while the page stays
        // out of the tree until that popup is closed too.
        nav.closePopup(second);
        QVERIFY(readable(firstBarrier));
        QVERIFY(!readable(page));
        nav.closePopup(first);
        QVERIFY(readable(page));
    }

    // back() with a popup open acts on the popup alone. The 42 goes to the future returned by
    // showPopup(), and the page under it keeps its place.
    void popupClosesBeforePage()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        auto* dialog = new QWidget;
        dialog->resize(100, 100);
        QVariant got;
        QObject context;
        nav.showPopup(dialog, {}).then(&context, [&got](const QVariant& v) { got = v; });
        QVERIFY(nav.isPopupOpen());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sale"));
        nav.back(42);
        QVERIFY(!nav.isPopupOpen());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sale"));
        QTRY_COMPARE(got, QVariant(42));
    }

    // A menu or a drop-down's list opened from a page is a window of its own, not a popup of the
    // navigator: a rebuild while it shows waits until it has closed, so its choice reaches the
    // page it was opened on, which is then built anew once.
    void menuWindowHoldsThePageRebuild_data()
    {
        QTest::addColumn<bool>("dropDown");
        QTest::newRow("menu") << false;
        QTest::newRow("drop-down list") << true;
    }
    void menuWindowHoldsThePageRebuild()
    {
        QFETCH(bool, dropDown);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        QPointer<QWidget> page = nav.currentPage();
        QVERIFY(page);
        bool choiceReachedThePage = false;
        // Holds a QPointer copy, so if the page is deleted before the choice arrives the flag
        // stays false instead of a dangling pointer being read.
        const auto chosen = [&choiceReachedThePage, page] { choiceReachedThePage = page && page->isVisible(); };
        QMenu* menu = nullptr;
        QComboBox* box = nullptr;
        if (dropDown) {
            box = new QComboBox(page);
            box->addItems({QStringLiteral("one"), QStringLiteral("two")});
            box->show();
            // The page is the context object, so the connection ends with it. A page rebuilt too
            // early would therefore lose the choice.
            connect(box, &QComboBox::activated, page, chosen);
            box->showPopup();
        } else {
            menu = new QMenu(page);
            QAction* action = menu->addAction(QStringLiteral("choice"));
            connect(action, &QAction::triggered, page, chosen);
            menu->popup(host->mapToGlobal(QPoint(10, 10)));
        }
        // Waits until the menu or list really is the active popup window; a rebuild requested
        // earlier would not meet the case under test.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget* window = QApplication::activePopupWidget();
        const int builds = nav.rebuildCount();
        nav.rebuildAll();
        // If rebuildAll() had replaced the page, its deletion would run here, page would become
        // null and the comparison below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(nav.rebuildCount(), builds);
        QCOMPARE(nav.currentPage(), page.data());
        QVERIFY(window->isVisible());

        if (dropDown) {
            // Down moves from the first entry to the second and Return picks it, which emits
            // activated.
            QTest::keyClick(box->view(), Qt::Key_Down);
            QTest::keyClick(box->view(), Qt::Key_Return);
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        }
        QVERIFY(choiceReachedThePage);
        // Exactly one more build than before: the held request is carried out once after the
        // window closes. The new page must be a different widget and be visible.
        QTRY_COMPARE(nav.rebuildCount(), builds + 1);
        QVERIFY(nav.currentPage() != page.data());
        QVERIFY(nav.currentPage()->isVisible());
    }

    // The controller is the context of the callback, so closing its route must cut the callback
    // off. Posted deletions are not flushed between back() and resolve(), so the controller may be
    // closed but not yet deleted when the answer comes.
    void lateAnswerNeverReachesReleasedController()
    {
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/login"));
        nav.toNamed(QStringLiteral("/sale"));
        auto* sale = toolkit::find<ScreenController>();
        Promise<int> answer;
        bool touched = false;
        answer.future().then(sale, [&touched](int) { touched = true; });
        nav.back();
        answer.resolve(1);
        // An answer resolved after it, on a context that lives, runs after the first would have.
        Promise<int> later;
        bool laterRan = false;
        // A null context ties the callback to no object, so it is sure to run. Waiting for it
        // gives the first callback its chance, which a plain check that touched is false would
        // not.
        later.future().then(nullptr, [&laterRan](int) { laterRan = true; });
        later.resolve(2);
        QTRY_VERIFY(laterRan);
        QVERIFY(!touched);
    }

    void overlaySwallowsClicks()
    {
        toolkit::LoadingOverlay overlay(host.get());
        // Added to the host after the overlay was made, so the overlay cannot rely on creation
        // order to lie above it.
        auto* button = new QPushButton(QStringLiteral("Tap"), host.get());
        button->setGeometry(10, 10, 100, 40);
        button->show();
        QSignalSpy clicks(button, &QPushButton::clicked);
        overlay.showToast(QStringLiteral("Saved"));
        // childAt() picks the topmost child at the point, as a real click would. The point (30,
        // 30) lies inside the button, which covers x 10 to 109 and y 10 to 49.
        QTest::mouseClick(host->childAt(QPoint(30, 30)), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        overlay.showLoading();
        QTest::mouseClick(host->childAt(QPoint(30, 30)), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        overlay.dismiss();
        QTest::mouseClick(host->childAt(QPoint(30, 30)), Qt::LeftButton);
        // The same click now counts, which proves that the earlier zeros came from the overlay and
        // not from a badly aimed point.
        QCOMPARE(clicks.count(), 1);
    }

    // A toast is an alert a screen reader announces, named by its text.
    void toastIsAnAlert()
    {
        toolkit::LoadingOverlay overlay(host.get());
        overlay.showToast(QStringLiteral("Saved"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&overlay);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::AlertMessage);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Saved"));
    }

    // A toast takes the place of the loading state, and a second toast that of the first. Both
    // pass a duration of 50 instead of using the default, so the overlay hides well within the
    // time QTRY_VERIFY waits.
    void toastReplacesAndClosesAfterTwoSeconds()
    {
        toolkit::LoadingOverlay overlay(host.get());
        overlay.showLoading();
        overlay.showToast(QStringLiteral("first"), 50);
        QVERIFY(overlay.isShowingToast());
        overlay.showToast(QStringLiteral("second"), 50);
        QCOMPARE(overlay.text(), QStringLiteral("second"));
        QTRY_VERIFY(!overlay.isVisible());
    }

private:
    std::unique_ptr<QWidget> host;
    // Names passed to the routing callback, in the order they arrive.
    QStringList routed;
};

// Widgets need a QApplication, which this macro creates. The include after it brings in the moc
// output that Q_OBJECT classes declared in a .cpp file need.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
