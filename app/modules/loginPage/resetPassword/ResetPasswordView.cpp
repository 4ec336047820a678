/*
 * Builds the password reset page in a compact and a split layout around one shared form. The form
 * has two states, chosen by the controller's emailSent: asking for the address, and confirming
 * that the mail was sent. Send calls the controller, and the page does not switch by itself; when
 * emailSent changes, the observer in form throws the old content away and builds the new. The
 * controller must be registered before the view is constructed.
 */
#include "modules/loginPage/resetPassword/ResetPasswordView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/loginPage/RegisterAuthFields.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "modules/loginPage/resetPassword/ResetPasswordController.h"
#include "toolkit/FilledButton.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/forms/AuthTextFieldFocus.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor resetBrand = AppColorConstant::brandBlue;
}

ResetPasswordView::ResetPasswordView(QWidget* parent) : QWidget(parent), c(toolkit::find<ResetPasswordController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return _portraitPage(); }, [this] { return _splitAuthPage(); }));
    AuthTextFieldFocus::install(this);
}

// The returned box stays the same for the life of the page, and only its content is replaced. The
// callback is the one place that fills it, for the first state as well as for later ones.
QWidget* ResetPasswordView::form(bool split)
{
    auto* box = new QWidget;
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    toolkit::observe(box, {&c->emailSent}, [this, box, outer, split] {
        // takeAt hands the item over to the caller and returns null once the layout is empty,
        // which ends the loop. The widget needs its own delete because a layout item does not own
        // it; without that the old text and button would stay visible under the new ones.
        while (QLayoutItem* item = outer->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        auto* col = new QWidget;
        auto* v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(toolkit::scaledWidth(16));
        // Read once per build, so text, field and button agree on the state. The click handler
        // keeps this copy: a button built as Send goes on sending, and one built as Return leads
        // to the login page.
        const bool sent = c->emailSent();
        auto* text = new toolkit::Label(tr_(sent ? QStringLiteral("我们已经发送重置密码链接倒你的电子邮箱,请按照步骤重置密码")
                                          : QStringLiteral("请输入您的电子邮箱地址，我们会发送您邮件并引导你重置您的密码")));
        text->setObjectName(QStringLiteral("resetText"));
        text->setWordWrap(true);
        text->setFont(FontStyleConstant::fontStylew400_14());
        // Arabic glyphs reach a little past the wrapped line's width: room for them on both sides.
        text->setContentsMargins(toolkit::scaledWidth(2), 0, toolkit::scaledWidth(2), 0);
        v->addWidget(text);
        if (!sent)
            v->addWidget(ZorvAuthFields::resetEmailField(c));
        const QString label = tr_(sent ? QStringLiteral("返回登录页") : QStringLiteral("发送"));
        // The cast gives both branches of the conditional a common type, as the two button classes
        // do not convert to each other.
        QPushButton* button = split ? static_cast<QPushButton*>(new VelmoraBrandButton(label, VelmoraDesktopBrandButtonStyles::filled()))
                                    : new toolkit::FilledButton(label);
        button->setObjectName(sent ? QStringLiteral("returnButton") : QStringLiteral("sendButton"));
        button->setMinimumHeight(toolkit::scaledWidth(44));
        connect(button, &QPushButton::clicked, c, [this, sent] {
            if (sent)
                toolkit::Navigator::instance().offNamed(QStringLiteral("/login"));
            else
                c->sendEmail();
        });
        v->addWidget(button);
        if (!split)
            v->addStretch();
        outer->addWidget(col);
    });
    return box;
}

QWidget* ResetPasswordView::_splitAuthPage()
{
    // A tap the guard refuses is dropped, so a quick second tap does not leave two pages.
    auto back = [] {
        if (DoubleTapGuard::allows())
            toolkit::Navigator::instance().back();
    };
    return new VelmoraAuthSplitScaffold(new VelmoraDesktopAuthShell(QStringLiteral("./images/3.0x/login_icon3x.png"), form(true), back,
                                                                    tr_(QStringLiteral("重置密码")), resetBrand, false, true));
}

QWidget* ResetPasswordView::_portraitPage()
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("重置密码")));
    frame->setTitleCentered(true);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    const int side = toolkit::scaledWidth(24);
    col->setContentsMargins(side, toolkit::scaledWidth(24), side, toolkit::scaledWidth(16));
    col->addWidget(form(false));
    col->addStretch();
    frame->setBody(body);
    return frame;
}
