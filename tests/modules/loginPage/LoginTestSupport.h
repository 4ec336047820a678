#pragma once

// The account screens inside a whole client (see SessionWorld): the real sign-in, first-login and
// picker routes, blank working pages, and a double-tap clock that the test moves by hand.

#include "constant/Messages.h"
#include "modules/loginPage/firstLogin/FirstLoginBinding.h"
#include "modules/loginPage/firstLogin/FirstLoginView.h"
#include "modules/loginPage/login/LoginBinding.h"
#include "modules/loginPage/login/LoginView.h"
#include "modules/loginPage/selectCountry/SelectCountryBinding.h"
#include "modules/loginPage/selectCountry/SelectCountryView.h"
#include "modules/selectArea/SelectAreaBinding.h"
#include "modules/selectArea/SelectAreaView.h"
#include "modules/selectShop/SelectShopBinding.h"
#include "modules/selectShop/SelectShopView.h"
#include "services/update/VelmoraAppInfo.h"
#include "support/SessionTestSupport.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/forms/ZorvFieldValidationMessage.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include "routes/RoutePage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

namespace logintest {

template <class Binding, class View>
toolkit::RouteEntry page(const char* name)
{
    return routePage<Binding, View>(name);
}

inline toolkit::RouteEntry blank(const char* name)
{
    return blankRoutePage(name);
}

inline void installRoutes()
{
    toolkit::Navigator::instance().setRoutes({
        page<LoginBinding, LoginView>("/login"),
        page<FirstLoginBinding, FirstLoginView>("/first-login"),
        page<SelectShopBinding, SelectShopView>("/select-shop"),
        page<SelectAreaBinding, SelectAreaView>("/select-area"),
        page<SelectCountryBinding, SelectCountryView>("/select-country"),
        blank("/sale"),
        blank("/setting"),
        blank("/register"),
        blank("/reset-password"),
    });
}

// English texts, the demo device id and a double-tap clock far ahead of any earlier tap.
inline void setUpClient(qint64* clock)
{
    Messages::install();
    toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
    VelmoraAppInfo::overrideForTests([] { return QStringLiteral("1.0.48"); }, [] { return QStringLiteral("29834684"); },
                                     [] { return QStringLiteral("machine-42"); });
    DoubleTapGuard::clockMs() = [clock] { return *clock; };
}

// Window of the sign-in layout (wide) or a portrait one (compact).
inline void useWindow(testsupport::SessionWorld& world, bool wide)
{
    const QSize size = wide ? QSize(1000, 620) : QSize(430, 800);
    toolkit::ScreenAdapter::instance().update(wide ? QSizeF(1194, 834) : QSizeF(375, 812), size);
    world.window.resize(size);
    world.pageHost->resize(size);
    world.overlay->resize(size);
}

template <class W = QWidget>
W* named(const QString& name)
{
    QWidget* top = toolkit::Navigator::instance().currentPage();
    if (!top)
        return nullptr;
    for (W* w : top->findChildren<W*>()) {
        if (w->isVisibleTo(top) && (w->accessibleName() == name || w->objectName() == name))
            return w;
    }
    return nullptr;
}

inline QLineEdit* field(const QString& label)
{
    return named<QLineEdit>(label);
}

// Fills in the shown sign-in form, ticks the terms and taps "sign in"; the caller waits for the
// route that follows.
inline void signInThroughTheForm(const QString& loginName, const QString& password)
{
    QTest::keyClicks(field(QStringLiteral("Email")), loginName);
    QTest::keyClicks(field(QStringLiteral("Password")), password);
    QTest::mouseClick(named<ZorvTermsAgreementField>(QStringLiteral("termsAgreement"))->checkBox(), Qt::LeftButton);
    QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
}

// The error texts shown under the fields of the current page, top to bottom.
inline QStringList shownMessages()
{
    QStringList out;
    for (auto* m : toolkit::Navigator::instance().currentPage()->findChildren<ZorvFieldValidationMessage*>()) {
        if (!m->shownText().isEmpty())
            out << m->shownText();
    }
    return out;
}

inline QStringList keysOf(const nlohmann::ordered_json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

}  // namespace logintest
