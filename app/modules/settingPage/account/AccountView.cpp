/*
 * Builds the account page once, in the constructor: a column of rows over the text controllers of
 * the registered AccountController, a QR code of its payload and, when isBoss is 1, a button for
 * closing the account. The rows follow later changes of their controllers, whereas the QR code,
 * its spoken description and the presence of the button keep the state found at construction. Taps
 * leave through the Navigator, the agent row to one of two routes and the close button to a popup.
 */
#include "modules/settingPage/account/AccountView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/account/AccountClosureDialog.h"
#include "modules/settingPage/account/AccountController.h"
#include "modules/settingPage/account/AccountItem.h"
#include "modules/settingPage/account/QrCodeView.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextEditingController.h"
#include "toolkit/Translations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

// The constructor reads c straight away, so an AccountController must be obtainable from the
// registry before the page is built.
AccountView::AccountView(QWidget* parent) : QWidget(parent), c(toolkit::find<AccountController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("账号")));
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    layout->addWidget(frame);

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    const int side = toolkit::scaledWidth(16);
    col->setContentsMargins(side, toolkit::scaledWidth(8), side, 0);
    col->setSpacing(toolkit::scaledWidth(4));
    col->addWidget(accountItem(tr_(QStringLiteral("公司")), QStringLiteral("./images/3.0x/company_icon3x.png"), c->companyController));
    col->addWidget(accountItem(tr_(QStringLiteral("姓名1")), QStringLiteral("./images/3.0x/person_icon3x.png"), c->nameController));
    col->addWidget(phoneItem());
    col->addWidget(accountItem(tr_(QStringLiteral("电子邮箱2")), QStringLiteral("./images/3.0x/email_icon3x.png"), c->emailController));
    col->addWidget(accountItem(tr_(QStringLiteral("角色")), QStringLiteral("./images/3.0x/role_icon3x.png"), c->roleController));

    // Built directly, since accountItem() makes rows that only show their value and this one has
    // to take clicks.
    auto* agent = new AccountItem(tr_(QStringLiteral("客服")), QStringLiteral("./images/3.0x/service3x.png"), c->serviceNameController, true);
    agent->setObjectName(QStringLiteral("agentRow"));
    connect(agent, &QAbstractButton::clicked, this, [this] { openAgent(); });
    col->addWidget(agent);
    col->addWidget(accountItem(tr_(QStringLiteral("代码")), QStringLiteral("./images/3.0x/img_code.png"), c->codeController));

    // Plain pixels, not scaled ones: a side of 120 with a margin of 10 leaves 100 for the modules,
    // so a symbol 25 modules wide gets cells of 4.
    auto* qr = new QrCodeView(c->qrPayload(), 120, 10);
    qr->setObjectName(QStringLiteral("accountQrCode"));
    // A screen reader says what the picture is, and the code it holds, not the text encoded.
    toolkit::AccessibleRole picture;
    picture.role = QAccessible::Graphic;
    toolkit::setAccessibleRole(qr, std::move(picture));
    // Replaces the name QrCodeView gave itself in its constructor, which is the encoded text, so
    // this has to come after construction.
    qr->setAccessibleName(tr_(QStringLiteral("代码")));
    qr->setAccessibleDescription(c->codeController->text());
    col->addSpacing(toolkit::scaledWidth(8));
    col->addWidget(qr, 0, Qt::AlignHCenter);
    // Takes up the spare height, which pushes the close button, if there is one, to the bottom of
    // the page.
    col->addStretch();

    if (c->isBoss == 1) {
        auto* close = new toolkit::OutlinedButton(tr_(QStringLiteral("注销账号")));
        close->setObjectName(QStringLiteral("closeAccountButton"));
        close->setRadius(8);
        close->setFont(FontStyleConstant::fontStylew500_16());
        close->setFixedSize(toolkit::scaledWidth(343), toolkit::scaledWidth(41));
        // The attempt is begun before the dialog is built, so the dialog receives a controller
        // that has already started it.
        connect(close, &QPushButton::clicked, this, [this] {
            c->beginAccountClosureAttempt();
            getConfirmIsBoosDialog();
        });
        col->addWidget(close, 0, Qt::AlignHCenter);
    }
    col->addSpacing(toolkit::scaledWidth(24));
    frame->setBody(body);
}

QWidget* AccountView::accountItem(const QString& label, const QString& icon, toolkit::TextEditingController* controller)
{
    // Made without a parent; the layout it is added to gives it one.
    return new AccountItem(label, icon, controller, false);
}

QWidget* AccountView::phoneItem()
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(toolkit::scaledWidth(12));
    // Equal stretch factors share the width between dialling code and number, whatever their
    // texts.
    h->addWidget(new AccountItem(tr_(QStringLiteral("区号")), QStringLiteral("./images/3.0x/phone_icon3x.png"), c->countryController, false), 1);
    h->addWidget(new AccountItem(tr_(QStringLiteral("手机号")), QString(), c->phoneController, false), 1);
    return row;
}

void AccountView::openAgent()
{
    const QString shown = c->serviceNameController->text();
    // The shown name alone doesn't prove that an agent is bound, as the same controller also holds
    // the invitation to add one. With an id of 7 and the name "Anna" the agent page opens; without
    // an id, the invitation text opens the add page with type 1; an empty name without an id does
    // nothing. The invitation is compared in its translated form, so the controller must hold the
    // same translation.
    const bool bound = c->serviceData.contains("id") && !c->serviceData["id"].is_null();
    if (!shown.isEmpty() && bound) {
        Json args = Json::object();
        args["serviceData"] = c->serviceData;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/service"), QVariant::fromValue(args));
    } else if (shown == tr_(QStringLiteral("添加客服"))) {
        Json args = Json::object();
        args["type"] = 1;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/service-add-or-change"), QVariant::fromValue(args));
    }
}

Future<QVariant> AccountView::getConfirmIsBoosDialog()
{
    auto* dialog = new AccountClosureDialog(c);
    toolkit::PopupOptions options;
    options.barrierDismissible = false;
    // The back action is refused; Esc is the keyboard's Cancel and does only what Cancel does.
    options.closesOnBack = false;
    // The popup options may outlive the dialog, so the handler holds a guarded pointer and does
    // nothing once the dialog is deleted.
    options.onEscape = [dialog = QPointer<AccountClosureDialog>(dialog)] {
        if (dialog)
            dialog->cancel();
    };
    return toolkit::Navigator::instance().showPopup(dialog, options);
}
