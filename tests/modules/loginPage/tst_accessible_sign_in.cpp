// The sign-in page as a screen reader finds it: a field with an error is described as an invalid
// entry by its message, the message itself an alert, both in the display language, and typing
// clears them; the agreement link the keyboard is on is what the reader hears, and Return or Enter
// opens it; a refused sign-in leaves the keyboard on the sign-in button, whose ring is seen whole;
// the password's show toggle reads whole in every language. The country picker's search line has no button or
// picture a reader would meet without a name.

#include "LoginTestSupport.h"
#include "constant/countryMap.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/PasswordToggle.h"
#include "support/Screenshots.h"
#include "support/SearchLine.h"
#include "support/SignInFixture.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Translations.h"
#include "widget/forms/ZorvFieldValidationMessage.h"
#include "widget/forms/ZorvFieldValidationShell.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QtTest>

using namespace testsupport;
using namespace logintest;

namespace {

// The node a screen reader asks for when it asks what has the keyboard: the window's focused
// child, followed down as far as it goes.
QAccessibleInterface* signInFocusedNode(QWidget* window)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
    for (int depth = 0; node && depth < 50; ++depth) {
        QAccessibleInterface* next = node->focusChild();
        if (!next || next == node)
            break;
        node = next;
    }
    return node;
}

// Every node of the tree under `node` that reports the focused state, with the items a widget
// paints itself.
void signInFocusedNodes(QAccessibleInterface* node, QList<QAccessibleInterface*>& found, int depth = 0)
{
    if (!node || depth > 60)
        return;
    if (node->state().focused)
        found << node;
    for (int i = 0; i < node->childCount(); ++i)
        signInFocusedNodes(node->child(i), found, depth + 1);
}

QString signInNodeSaid(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QStringLiteral("%1 '%2' (%3)").arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item"),
                                              node->text(QAccessible::Name))
        .arg(int(node->role()));
}

// A pixel of the agreement links' blue, or of their edge blended into the white around them; the
// rest of the sentence is grey.
bool signInLinkInk(QRgb pixel)
{
    return qBlue(pixel) - qRed(pixel) > 30;
}

// The agreement pages open into a list while it lives; the opener before it comes back after.
class SignInOpenedAgreements {
public:
    SignInOpenedAgreements() : m_previous(ZorvTermsAgreementField::agreementOpener())
    {
        ZorvTermsAgreementField::agreementOpener() = [this](int kind) { kinds << kind; };
    }
    ~SignInOpenedAgreements() { ZorvTermsAgreementField::agreementOpener() = m_previous; }
    SignInOpenedAgreements(const SignInOpenedAgreements&) = delete;
    SignInOpenedAgreements& operator=(const SignInOpenedAgreements&) = delete;

    QList<int> kinds;

private:
    std::function<void(int)> m_previous;
};

// The rows and columns that a mark drawn as a ring leaves open: within the span of what stands out
// at 3:1 between `before` and `after`, a ring seen whole crosses every row on both sides of the
// span's middle and every column above and below it. A piece of ring drawn where it does not stand
// out (on a page of its own colour, past a rounded corner) leaves those rows or columns open.
int signInRingGaps(const QImage& before, const QImage& after)
{
    const auto out = [&](int x, int y) { return contrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))) >= 3; };
    QRect span;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (out(x, y))
                span |= QRect(x, y, 1, 1);
    if (span.isEmpty())
        return -1;
    int gaps = 0;
    for (const bool rows : {true, false}) {
        const int first = rows ? span.top() : span.left();
        const int last = rows ? span.bottom() : span.right();
        const int from = rows ? span.left() : span.top();
        const int to = rows ? span.right() : span.bottom();
        const int middle = rows ? span.center().x() : span.center().y();
        for (int line = first; line <= last; ++line) {
            bool nearSide = false;
            bool farSide = false;
            for (int at = from; at <= to; ++at) {
                if (rows ? out(at, line) : out(line, at))
                    (at < middle ? nearSide : farSide) = true;
            }
            gaps += !(nearSide && farSide);
        }
    }
    return gaps;
}

}  // namespace

class TestAccessibleSignIn : public QObject, private SignInFixture {
    Q_OBJECT

    // The sign-in page in `language`, wide or compact, started up; with `active`, its window has
    // the keyboard too.
    bool openSignIn(const QString& language, bool wide, bool active = true)
    {
        if (!useDisplayLanguage(language) || !showSignIn(wide, tr_(QStringLiteral("电子邮件"))) || !signInStartedUp())
            return false;
        if (!active)
            return true;
        world->window.activateWindow();
        return QTest::qWaitForWindowActive(&world->window);
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshClient(); }
    void cleanup()
    {
        QVERIFY(dropClientWhenQuiet());
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void fieldErrorIsDescribedAndAnnounced_data() { addLanguageRowsOf({"en", "ar"}); }
    void fieldErrorIsDescribedAndAnnounced()
    {
        QFETCH(QString, language);
        QVERIFY(openSignIn(language, true, false));
        QLineEdit* email = field(tr_(QStringLiteral("电子邮件")));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(email);
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("电子邮件")));
        QCOMPARE(node->text(QAccessible::Description), QString());

        ZorvFieldValidationShell* shell = nullptr;
        for (QWidget* up = email->parentWidget(); up && !shell; up = up->parentWidget())
            shell = qobject_cast<ZorvFieldValidationShell*>(up);
        QVERIFY(shell);
        auto* message = shell->findChild<ZorvFieldValidationMessage*>();
        QVERIFY(message);

        // Sign in with the form empty: the address is required.
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_VERIFY(!message->shownText().isEmpty());
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("电子邮件")));
        QCOMPARE(node->text(QAccessible::Description), tr_(QStringLiteral("输入有误")) + QStringLiteral(": ") + message->shownText());
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(message);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), message->shownText());

        QTest::keyClicks(email, QStringLiteral("a"));
        QTRY_VERIFY(message->shownText().isEmpty());
        QCOMPARE(node->text(QAccessible::Description), QString());
        QVERIFY(server.requestsTo("/m/zorvApp/login/login").empty());
    }

    // Signing in with the terms unticked: the check box the keys reach carries the message, not
    // the row around it, which a screen reader never lands on.
    void termsErrorDescribesTheCheckBox_data() { addLanguageRowsOf({"en", "ar"}); }
    void termsErrorDescribesTheCheckBox()
    {
        QFETCH(QString, language);
        QVERIFY(openSignIn(language, true, false));
        QTest::keyClicks(field(tr_(QStringLiteral("电子邮件"))), QString(DemoTenant::loginName));
        QTest::keyClicks(field(tr_(QStringLiteral("密码"))), QStringLiteral("any-password"));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        auto* message = terms->findChild<ZorvFieldValidationMessage*>();
        QVERIFY(message);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(terms->checkBox());
        QCOMPARE(box->text(QAccessible::Description), QString());
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_VERIFY(!message->shownText().isEmpty());
        QCOMPARE(box->text(QAccessible::Description), tr_(QStringLiteral("输入有误")) + QStringLiteral(": ") + message->shownText());
        QTest::keyClick(terms->checkBox(), Qt::Key_Space);
        QTRY_VERIFY(message->shownText().isEmpty());
        QCOMPARE(box->text(QAccessible::Description), QString());
        QVERIFY(server.requestsTo("/m/zorvApp/login/login").empty());
    }

    // Tab from the terms box puts the keyboard on the first agreement link: what a screen reader
    // finds has the keyboard is that link, by its title, focused, not the sentence around it;
    // Tab and Shift+Tab move between the links and the focused node follows; Return or Enter
    // opens the one it is on.
    void agreementLinkWithTheKeyboardIsHeard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("key");
        QTest::newRow("en, Return") << "en" << int(Qt::Key_Return);
        QTest::newRow("en, Enter") << "en" << int(Qt::Key_Enter);
        QTest::newRow("de, Return") << "de" << int(Qt::Key_Return);
    }
    void agreementLinkWithTheKeyboardIsHeard()
    {
        QFETCH(QString, language);
        QFETCH(int, key);
        QVERIFY(openSignIn(language, true));
        SignInOpenedAgreements opened;
        const QString agreement = tr_(QStringLiteral("《用户协议》"));
        const QString privacy = tr_(QStringLiteral("《隐私政策》"));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        QWidget* text = terms->text();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(text);
        QVERIFY(node);

        terms->checkBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        const auto heard = [&] {
            QAccessibleInterface* focused = signInFocusedNode(&world->window);
            return focused ? QStringLiteral("%1 (%2)").arg(focused->text(QAccessible::Name)).arg(int(focused->role())) : QString();
        };
        const auto linkHeard = [&](const QString& title) {
            QAccessibleInterface* focused = signInFocusedNode(&world->window);
            return focused && focused->role() == QAccessible::Link && focused->text(QAccessible::Name) == title
                   && focused->state().focused && focused->parent() == node;
        };
        QTRY_VERIFY2(linkHeard(agreement), qPrintable(heard()));
        QVERIFY(node->child(0)->state().focused);
        QVERIFY(!node->child(1)->state().focused);

        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        QTRY_VERIFY2(linkHeard(privacy), qPrintable(heard()));
        QVERIFY(!node->child(0)->state().focused);
        QTest::keyClick(text, Qt::Key(key));
        QCOMPARE(opened.kinds, QList<int>({1}));

        QTest::keyClick(text, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY2(linkHeard(agreement), qPrintable(heard()));
        QTest::keyClick(text, Qt::Key(key));
        QCOMPARE(opened.kinds, QList<int>({1, 2}));
        QCOMPARE(terms->checkBox()->isChecked(), false);  // opening a link ticks nothing

        // Back to the box: no link has the keyboard, and the box keeps its name.
        QTest::keyClick(text, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(terms->checkBox()));
        QVERIFY(!node->child(0)->state().focused && !node->child(1)->state().focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(terms->checkBox())->text(QAccessible::Name),
                 tr_(QStringLiteral("请先阅读")) + agreement + QStringLiteral(", ") + privacy);
    }

    // The comma between the two titles is drawn Latin in every language; the box and the sentence
    // are read with the comma of the display language, whatever is drawn.
    void agreementTitlesAreJoinedAsTheLanguageReads_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("comma");
        QTest::newRow("en") << "en" << ", ";
        QTest::newRow("ar") << "ar" << QStringLiteral(u"\u060C ");
    }
    void agreementTitlesAreJoinedAsTheLanguageReads()
    {
        QFETCH(QString, language);
        QFETCH(QString, comma);
        QVERIFY(openSignIn(language, false));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        const QString said = tr_(QStringLiteral("请先阅读")) + tr_(QStringLiteral("《用户协议》")) + comma + tr_(QStringLiteral("《隐私政策》"));
        for (QWidget* part : {static_cast<QWidget*>(terms->checkBox()), static_cast<QWidget*>(terms->text())}) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(part);
            QVERIFY(node);
            QCOMPARE(node->text(QAccessible::Name), said);
        }
        // Drawn as before: the sentence still shows the Latin comma between the titles.
        QVERIFY(terms->text()->text().contains(QStringLiteral(">,</span>")));
    }

    // Tab through the whole page: at every stop exactly one node of the tree reports the focus, the
    // control that takes the keys (the agreement link the keyboard is on, not the sentence around
    // it; the line edit, not the field's frame around it), and it is the node a reader finds
    // following the focus down from the window.
    void oneNodeIsFocused_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        QTest::newRow("en wide") << "en" << true;
        QTest::newRow("en compact") << "en" << false;
        QTest::newRow("ar wide") << "ar" << true;
        QTest::newRow("ar compact") << "ar" << false;
    }
    void oneNodeIsFocused()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        QLineEdit* email = field(tr_(QStringLiteral("电子邮件")));
        email->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&world->window);
        QWidget* first = email;
        bool metLink = false;
        for (int stop = 0; stop < 40; ++stop) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (stop > 0 && focused == first)
                break;
            QList<QAccessibleInterface*> reported;
            signInFocusedNodes(window, reported);
            QStringList said;
            for (QAccessibleInterface* node : reported)
                said << signInNodeSaid(node);
            QVERIFY2(reported.size() == 1, qPrintable(QStringLiteral("stop %1, keyboard on %2 '%3': ").arg(stop)
                                                          .arg(QString::fromLatin1(focused->metaObject()->className()), focused->accessibleName())
                                                      + said.join(QStringLiteral("; "))));
            QAccessibleInterface* node = reported.first();
            QCOMPARE(node, signInFocusedNode(&world->window));
            if (node->object() == nullptr) {  // an item the widget paints: the agreement link
                QCOMPARE(node->role(), QAccessible::Link);
                QCOMPARE(node->parent()->object(), focused);
                metLink = true;
            } else {
                QCOMPARE(node->object(), focused);
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(metLink);
    }

    // Signing in by keys with a field refused: the keyboard goes to the first field refused,
    // which is then the one focused node, read with its refusal as its description.
    void refusedFieldTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");  // "": nothing, "e": the address, "ep": address and password
        QTest::addColumn<QString>("refused");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s, empty", language) << language << "" << "email";
            QTest::addRow("%s, no password", language) << language << "e" << "password";
            QTest::addRow("%s, terms unticked", language) << language << "ep" << "terms";
        }
    }
    void refusedFieldTakesTheKeyboard()
    {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        QVERIFY(openSignIn(language, true));
        QLineEdit* email = field(tr_(QStringLiteral("电子邮件")));
        QLineEdit* password = field(tr_(QStringLiteral("密码")));
        if (typed.contains(QLatin1Char('e')))
            QTest::keyClicks(email, QString(DemoTenant::loginName));
        if (typed.contains(QLatin1Char('p')))
            QTest::keyClicks(password, QStringLiteral("any-password"));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        QWidget* expected = refused == QLatin1String("email") ? static_cast<QWidget*>(email)
                            : refused == QLatin1String("password") ? static_cast<QWidget*>(password)
                                                                   : static_cast<QWidget*>(terms->checkBox());
        auto* signIn = named<QAbstractButton>(QStringLiteral("signInButton"));
        QVERIFY(signIn);
        signIn->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(signIn));
        clock += 10'000;
        QTest::keyClick(signIn, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), expected);
        QAccessibleInterface* node = signInFocusedNode(&world->window);
        QVERIFY(node);
        QCOMPARE(node->object(), static_cast<QObject*>(expected));
        QVERIFY2(node->text(QAccessible::Description).startsWith(tr_(QStringLiteral("输入有误")) + QStringLiteral(": ")),
                 qPrintable(node->text(QAccessible::Description)));
        QVERIFY(server.requestsTo("/m/zorvApp/login/login").empty());
    }

    // A refused sign-in leaves the keyboard on the sign-in button, where Return tries again; the
    // wide button is disabled while the request runs, and the keyboard must not slip on meanwhile
    // to the link after it, which a second Return would open.
    void refusedSignInKeepsTheKeyboardOnTheButton_data() { oneNodeIsFocused_data(); }
    void refusedSignInKeepsTheKeyboardOnTheButton()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        QTest::keyClicks(field(tr_(QStringLiteral("电子邮件"))), QString(DemoTenant::loginName));
        QTest::keyClicks(field(tr_(QStringLiteral("密码"))), QStringLiteral("wrong-password"));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        terms->checkBox()->setChecked(true);
        QTRY_VERIFY(named<QAbstractButton>(QStringLiteral("signInButton")));
        auto* signIn = named<QAbstractButton>(QStringLiteral("signInButton"));
        signIn->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(signIn));
        const size_t before = server.requestsTo("/m/zorvApp/login/login").size();
        QTest::keyClick(signIn, Qt::Key_Return);
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/login/login").size(), before + 1);
        QTRY_VERIFY(!world->overlay->text().isEmpty());
        QTRY_VERIFY(signIn->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(signIn));
        QAccessibleInterface* node = signInFocusedNode(&world->window);
        QVERIFY(node);
        QCOMPARE(node->object(), static_cast<QObject*>(signIn));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/login"));
    }

    // Tab goes round the page's controls and back to the e-mail field, Shift+Tab back to the
    // last control: no stop on the page around them, which a reader would meet as a nameless
    // stretch of the whole window.
    void tabStopsOnlyOnControls_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        QTest::newRow("en compact") << "en" << false;
        QTest::newRow("ar compact") << "ar" << false;
        QTest::newRow("en wide") << "en" << true;
    }
    void tabStopsOnlyOnControls()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        QLineEdit* email = field(tr_(QStringLiteral("电子邮件")));
        email->setFocus(Qt::TabFocusReason);
        QList<QWidget*> met;
        for (int stop = 0; stop < 40; ++stop) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (stop > 0 && focused == email)
                break;
            met << focused;
            const QString said = QStringLiteral("stop %1: %2 '%3'").arg(stop).arg(QString::fromLatin1(focused->metaObject()->className()), focused->accessibleName());
            QVERIFY2(!qobject_cast<QAbstractScrollArea*>(focused), qPrintable(said));
            QVERIFY2(focused->width() < world->window.width() || focused->height() < world->window.height() / 2, qPrintable(said));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(email));
        QVERIFY(met.size() > 5);
        QTest::keyClick(email, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), met.last());
    }

    // Each agreement link is at its own place: inside the sentence, apart from the other link,
    // and tight on its own text, so that a magnifier or a reader's highlight shows the title; the
    // links' blue is all inside their boxes.
    void linksSitOnTheirOwnText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        QTest::newRow("en wide") << "en" << true;
        QTest::newRow("en compact") << "en" << false;
        QTest::newRow("de compact") << "de" << false;
        QTest::newRow("ar wide") << "ar" << true;
    }
    void linksSitOnTheirOwnText()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide, false));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        QLabel* text = terms->text();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(text);
        QCOMPARE(node->childCount(), 2);
        const QImage shown = text->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QList<QRect> boxes;
        for (int i = 0; i < 2; ++i) {
            const QRect global = node->child(i)->rect();
            QVERIFY2(node->rect().contains(global), qPrintable(QStringLiteral("link %1 outside the sentence").arg(i)));
            QVERIFY(global != node->rect());
            boxes << QRect(text->mapFromGlobal(global.topLeft()), global.size());
        }
        QVERIFY(!boxes[0].intersects(boxes[1]));
        QList<QRect> ink(2);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!signInLinkInk(shown.pixel(x, y)))
                    continue;
                const int in = boxes[0].contains(x, y) ? 0 : boxes[1].contains(x, y) ? 1 : -1;
                QVERIFY2(in >= 0, qPrintable(QStringLiteral("link blue at %1,%2 outside both links").arg(x).arg(y)));
                ink[in] |= QRect(x, y, 1, 1);
            }
        }
        for (int i = 0; i < 2; ++i) {
            const QRect& box = boxes[i];
            const QRect& drawn = ink[i];
            const QString where = QStringLiteral("link %1: box %2,%3 %4x%5, blue %6,%7 %8x%9")
                                      .arg(i).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                      .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
            QVERIFY2(!drawn.isEmpty(), qPrintable(where));
            QVERIFY2(drawn.left() - box.left() <= 4 && box.right() - drawn.right() <= 4, qPrintable(where));
            QVERIFY2(drawn.height() * 2 >= box.height(), qPrintable(where));
        }
    }

    // The ring of the agreement link the keyboard is on keeps clear of every other letter: of
    // the words beside it on its line and of the lines above and below it where the sentence
    // wraps, phone-sized and wide, in English and Arabic, for both links.
    void agreementLinkRingsKeepClearOfOtherText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s wide", language) << language << true;
            QTest::addRow("%s compact", language) << language << false;
        }
    }
    void agreementLinkRingsKeepClearOfOtherText()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        auto* terms = named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"));
        QVERIFY(terms);
        QLabel* text = terms->text();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(text);
        QCOMPARE(node->childCount(), 2);
        QWidget* remember = named<QWidget>(QStringLiteral("rememberPassword"));
        QVERIFY(remember);

        // The keyboard comes to the tick box in front of the sentence, then to each link.
        remember->setFocus(Qt::TabFocusReason);
        QTest::keyClick(remember, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(terms->checkBox()));
        constexpr int around = 16;
        const QPoint origin = placeInWindow(text).topLeft() - QPoint(around, around);
        const QRect markArea = text->rect().translated(around, around);
        // The tick box's own ring goes as the keyboard leaves it: that change is not the link's.
        const QRect box = QRect(placeInWindow(terms->checkBox()).topLeft() - origin, terms->checkBox()->size());
        const QImage before = shownPixels(text, around);
        const int least = toolkit::FocusRing::contentInset - int(toolkit::FocusRing::width);
        for (int link = 0; link < 2; ++link) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(node->child(link)->state().focused);
            const QRect global = node->child(link)->rect();
            const QRect own(text->mapFromGlobal(global.topLeft()) + QPoint(around, around), global.size());
            MarkRoom room;
            QTRY_VERIFY((room = roomAroundMark(before, shownPixels(text, around), markArea, own, box)).markPixels > 2 * own.width());
            QVERIFY2(room.room >= least, qPrintable(QStringLiteral("link %1 at %2,%3 %4x%5: %6 clear to other ink at %7,%8")
                                                        .arg(link).arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())
                                                        .arg(room.room).arg(room.nearest.x()).arg(room.nearest.y())));
        }
    }

    // The eye's ring is whole: the eye lies inside every widget around it, so none cuts off the
    // ring's bottom edge where the field's underline runs.
    void passwordEyeRingIsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        QTest::newRow("en wide") << "en" << true;
        QTest::newRow("en compact") << "en" << false;
        QTest::newRow("ar wide") << "ar" << true;
    }
    void passwordEyeRingIsWhole()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        auto* eye = named<QAbstractButton>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        for (QWidget* w = eye; !w->isWindow(); w = w->parentWidget()) {
            QWidget* around = w->parentWidget();
            const QRect place(eye->mapTo(around, QPoint(0, 0)), eye->size());
            QVERIFY2(around->rect().contains(place),
                     qPrintable(QStringLiteral("eye at %1,%2 %3x%4 in %5 '%6' of %7x%8")
                                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                                    .arg(QString::fromLatin1(around->metaObject()->className()), around->objectName())
                                    .arg(around->width()).arg(around->height())));
        }

        QLineEdit* password = field(tr_(QStringLiteral("密码")));
        QVERIFY(password);
        password->setFocus(Qt::TabFocusReason);
        const QImage plain = shownPixels(eye);
        QVERIFY(tabUntil(&world->window, [eye](QWidget* w) { return w == eye; }, 4));
        const QImage focused = shownPixels(eye);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
            const double cover = markEdgeCover(plain, focused, edge);
            QVERIFY2(cover >= 0.95, qPrintable(QStringLiteral("edge %1 drawn over %2 of its length").arg(int(edge)).arg(cover)));
        }
    }

    // The sign-in button's ring is seen whole, in the compact layout's round-ended button too: it
    // follows the button's ends, not a square-cornered line that leaves its corners on the page.
    void signInButtonRingIsWhole_data() { passwordEyeRingIsWhole_data(); }
    void signInButtonRingIsWhole()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(openSignIn(language, wide));
        auto* signIn = named<QAbstractButton>(QStringLiteral("signInButton"));
        QVERIFY(signIn);
        const QImage plain = shownPixels(signIn);
        QVERIFY(tabUntil(&world->window, [signIn](QWidget* w) { return w == signIn; }));
        const QImage focused = shownPixels(signIn);
        const FocusMark mark = focusMark(plain, focused);
        QVERIFY2(mark.pixels > 2 * signIn->width() && mark.contrast >= 3,
                 qPrintable(QStringLiteral("%1 pixels, %2 on %3: %4").arg(mark.pixels).arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        QCOMPARE(signInRingGaps(plain, focused), 0);
    }

    // The toggle that shows the password is named by what it does, whole in the display language,
    // and its tick says whether the password shows.
    void passwordToggleReadsWhole_data()
    {
        addPasswordToggleNameRows();
    }
    void passwordToggleReadsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QVERIFY(openSignIn(language, true));
        QLineEdit* password = field(tr_(QStringLiteral("密码")));
        QVERIFY(password);
        QTest::keyClicks(password, QStringLiteral("Secret#1"));

        auto* eye = named<QAbstractButton>(QStringLiteral("passwordEye"));
        QVERIFY(eye);
        QVERIFY(eye->focusPolicy() & Qt::TabFocus);
        eye->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(eye);
        QVERIFY(node);
        QVERIFY(passwordToggleReads(eye, password, name, false));

        QTest::keyClick(eye, Qt::Key_Space);
        QTRY_VERIFY(node->state().checked);
        QVERIFY(passwordToggleReads(eye, password, name, true));
        clock += 10'000;
        QTest::keyClick(eye, Qt::Key_Return);
        QTRY_VERIFY(!node->state().checked);
        QVERIFY(passwordToggleReads(eye, password, name, false));
    }

    // The country picker's search line as a screen reader and the eye meet it, in both layouts:
    // the field reads as its name in the display language and no button or picture on that line
    // is nameless, while the search icon is still drawn in front of the field, on the right in
    // Arabic.
    void countrySearchLineHasNoNamelessControl_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s", language) << QString::fromLatin1(language) << false;
            QTest::addRow("%s wide", language) << QString::fromLatin1(language) << true;
        }
    }
    void countrySearchLineHasNoNamelessControl()
    {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        QVERIFY(useDisplayLanguage(language));
        useWindow(*world, wide);
        installRoutes();
        Json rows = Json::array();
        for (const Json& row : countryMap().sortByAreaCodeList())
            rows.push_back(row);
        toolkit::Navigator::instance().offAllNamed(QStringLiteral("/select-country"), QVariant::fromValue(rows));
        QTRY_VERIFY(named<QAbstractButton>(QStringLiteral("startSearch")));
        QVERIFY(waitForStillness(world->window));
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("startSearch")), Qt::LeftButton);
        QTRY_VERIFY(named<QLineEdit>(QStringLiteral("countrySearch")));
        QVERIFY(waitForStillness(world->window));

        auto* search = named<QLineEdit>(QStringLiteral("countrySearch"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(search);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("搜索国家/城市")));
        auto* list = named<QScrollArea>(QStringLiteral("countryList"));
        QVERIFY(list);
        const QStringList silent = namelessControlsOnLineOf(search, list);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));

        // The icon: dark pixels on the line before the field, on its leading side.
        const int dark = inkInFrontOf(search, list);
        QVERIFY2(dark >= 10, qPrintable(QStringLiteral("%1 dark pixels in front of the field").arg(dark)));
        saveScreenshot(world->window, QStringLiteral("country-search-") + dataTagForFiles());
    }
};

QTEST_MAIN(TestAccessibleSignIn)
#include "tst_accessible_sign_in.moc"
