/*
 * Builds the sign-in page in two shapes and passes clicks on to the login controller, which holds
 * the form's state. The scaffold receives one builder for each shape, and both draw on the same
 * account, password, remember and terms pieces, so a value changed in one shape is read back from
 * the controller in the other. Changes travel one way round: a widget calls a controller handler,
 * and observers copy the controller's values back into the widgets. Signing in goes through
 * submit, which starts the request only when the controller's check passes and otherwise moves the
 * keyboard to what was refused.
 */
#include "modules/loginPage/login/LoginView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/loginPage/ZorvAuthFields.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "modules/loginPage/layouts/VelmoraDesktopLoginLayout.h"
#include "modules/loginPage/login/LoginController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/CheckBox.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"
#include "widget/forms/AuthTextFieldFocus.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor loginBrand = AppColorConstant::brandBlue;
const QColor loginGrey = QColor::fromRgba(0xFF7A7A7A);
const QColor light = QColor::fromRgba(0xFFF5F4F1);
const QString logo = QStringLiteral("./images/3.0x/login_icon3x.png");

// Swaps its one child for a fresh one from `build` whenever one of `sources` changes.
QWidget* rebuilding(std::initializer_list<const RxNotifier*> sources, std::function<QWidget*()> build)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    toolkit::observe(holder, sources, [holder, layout, build] {
        // takeAt hands over the layout item but not its widget, which stays a child of the holder,
        // so the two are disposed of separately. The widget is hidden at once and deleted later
        // because the change may come from a click inside it: the form's way back sets
        // showLoginForm to false while its own handler is still running, and a direct delete would
        // destroy the sender under that call.
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        QWidget* child = build();
        // Added before it is shown: the layout gives the child its parent, and a widget shown
        // without one would open as a window of its own.
        layout->addWidget(child);
        child->show();
    });
    return holder;
}

toolkit::TextButton* link(const QString& text, const QColor& color)
{
    auto* b = new toolkit::TextButton(text);
    b->setColor(color);
    return b;
}

}  // namespace

// The controller must be registered before the view is built, because the page builders use c
// without a null check.
LoginView::LoginView(QWidget* parent) : QWidget(parent), c(toolkit::find<LoginController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The pages are handed over as builders, not as finished widgets, so each shape is created
    // when the scaffold calls for it.
    m_scaffold = new VelmoraAuthPageScaffold([this] { return compactPage(); }, [this] { return splitPage(); });
    layout->addWidget(m_scaffold);
    AuthTextFieldFocus::install(this);
}

void LoginView::submit()
{
    if (c->checkData()) {
        c->login();
        return;
    }
    // A refusal coming up under a field is not announced by every screen reader: the keyboard
    // goes to the first field refused, which is read with its refusal.
    QWidget* refused = nullptr;
    // The fields come before the terms, and the account before the password. With both fields
    // refused, the account gets the keyboard; the terms box gets it only when neither field has an
    // error.
    if (c->accountError() || c->passwordError()) {
        toolkit::FocusNode* node = c->accountError() ? c->accountFocus : c->passwordFocus;
        // Asking for focus where it already is changes nothing, so no focus event would follow.
        // That case is remembered in refused and announced by hand below.
        if (node->hasFocus())
            refused = QApplication::focusWidget();
        else
            node->requestFocus();
    } else if (c->termsError()) {
        // Found by the object name set in termsBox; renaming it there would leave refused terms
        // without focus.
        if (auto* terms = findChild<ZorvTermsAgreementField*>(QStringLiteral("termsAgreement"))) {
            if (terms->checkBox()->hasFocus())
                refused = terms->checkBox();
            else
                terms->checkBox()->setFocus(Qt::OtherFocusReason);
        }
    }
    // Already there (Return pressed in the empty field): read again, with its refusal now.
    if (refused) {
        QAccessibleEvent focus(refused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void LoginView::openRegister()
{
    // The guard is asked first, so a repeated tap neither opens the route twice nor shows the
    // toast twice.
    if (!DoubleTapGuard::allows())
        return;
    if (c->isAgree())
        toolkit::Navigator::instance().toNamed(QStringLiteral("/register"));
    else
        WindowToast::show(tr_(QStringLiteral("请先同意用户协议和隐私政策")));
}

QWidget* LoginView::rememberRow()
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto* box = new toolkit::CheckBox(tr_(QStringLiteral("记住密码")));
    box->setObjectName(QStringLiteral("rememberPassword"));
    box->setFont(FontStyleConstant::fontStylew400_14());
    box->setStyleSheet(QStringLiteral("QCheckBox { color: #7A7A7A; spacing: 6px; outline: none; }"
                                      "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #B5B5B5;"
                                      " border-radius: 2px; background: white; }"
                                      "QCheckBox::indicator:checked { background: " VELMORA_BRAND_BLUE_CSS "; border-color: " VELMORA_BRAND_BLUE_CSS ";"
                                      " image: url(:/images/check_white.svg); }"));
    toolkit::observe(box, {&c->isRemember}, [this, box] {
        // Without the block, a value set by the controller would come back through toggled and be
        // reported as the user's own choice.
        const QSignalBlocker block(box);
        box->setChecked(c->isRemember());
    });
    connect(box, &QCheckBox::toggled, c, [this](bool checked) { c->onRememberPasswordChanged(checked); });
    h->addWidget(box);
    h->addStretch();
    return row;
}

QWidget* LoginView::termsBox()
{
    auto* terms = new ZorvTermsAgreementField(
        c->isAgree(), [this](std::optional<bool> v) { c->onAgreeTermsChanged(v); }, c->termsError(), c->termsShake());
    terms->setObjectName(QStringLiteral("termsAgreement"));
    // Three sources feed one setState call, so the tick, the message and the shake count are
    // passed together and cannot be taken from different moments.
    toolkit::observe(terms, {&c->isAgree, &c->termsError, &c->termsShake},
                     [this, terms] { terms->setState(c->isAgree(), c->termsError(), c->termsShake()); });
    return terms;
}

QWidget* LoginView::splitForm()
{
    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(ZorvAuthFields::loginAccountField(c));
    col->addWidget(ZorvAuthFields::loginPasswordField(c));
    col->addWidget(rememberRow());
    col->addWidget(termsBox());
    auto* signIn = new VelmoraBrandButton(tr_(QStringLiteral("登录")), VelmoraDesktopBrandButtonStyles::filled());
    signIn->setObjectName(QStringLiteral("signInButton"));
    // Both the enabled and the busy state follow isSubmitting, so the button recovers by itself
    // once the controller resets it, whether or not the sign-in succeeded.
    toolkit::observe(signIn, {&c->isSubmitting}, [this, signIn] {
        toolkit::setEnabledHoldingKeys(signIn, !c->isSubmitting());
        signIn->setBusy(c->isSubmitting());
    });
    connect(signIn, &QPushButton::clicked, this, [this] { submit(); });
    col->addWidget(signIn);
    auto* forgot = link(tr_(QStringLiteral("忘记密码")), loginBrand);
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    connect(forgot, &QPushButton::clicked, this, [] { toolkit::Navigator::instance().toNamed(QStringLiteral("/reset-password")); });
    col->addWidget(forgot, 0, Qt::AlignHCenter);
    return form;
}

QWidget* LoginView::splitPage()
{
    // Only showLoginForm causes a rebuild. The fresh form takes its tick boxes from the
    // controller, so leaving for the landing buttons and coming back keeps them.
    return rebuilding({&c->showLoginForm}, [this] {
        return new VelmoraDesktopLoginLayout(
            logo, c->showLoginForm(), tr_(QStringLiteral("新用户注册1")), tr_(QStringLiteral("登录")), [this] { openRegister(); },
            [this] {
                if (DoubleTapGuard::allows())
                    c->showLoginForm = true;
            },
            [this] { c->showLoginForm = false; }, c->showLoginForm() ? splitForm() : nullptr, loginBrand);
    });
}

QWidget* LoginView::compactPage()
{
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop (a
    // reader would land on a nameless stretch of the whole window, ringed round its edge).
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the width of the viewport, which matters because the horizontal bar is off:
    // content wider than the window could not be reached by one.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, toolkit::scaledWidth(24));
    col->setSpacing(0);

    auto* band = new toolkit::Label;
    band->setObjectName(QStringLiteral("brandBand"));
    toolkit::setDecorative(band);  // the logo; the window's title already names the product
    // A plain label leaves its background unpainted; without this the palette colour set next
    // would not show.
    band->setAutoFillBackground(true);
    QPalette bandPal = band->palette();
    bandPal.setColor(QPalette::Window, loginBrand);
    band->setPalette(bandPal);
    const int logoEdge = toolkit::scaledWidth(96);
    // The pixel ratio is passed along so that the picture can be rendered for the screen's real
    // pixels while keeping its logical edge.
    band->setPixmap(AppImage::pixmap(logo, QSize(logoEdge, logoEdge), devicePixelRatioF()));
    band->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    band->setContentsMargins(0, toolkit::scaledWidth(48), 0, toolkit::scaledWidth(32));
    col->addWidget(band);

    auto* form = new QWidget;
    auto* fcol = new QVBoxLayout(form);
    const int side = toolkit::scaledWidth(24);
    fcol->setContentsMargins(side, toolkit::scaledWidth(24), side, 0);
    fcol->setSpacing(toolkit::scaledWidth(4));
    fcol->addWidget(ZorvAuthFields::loginAccountField(c));
    fcol->addWidget(ZorvAuthFields::loginPasswordField(c));
    fcol->addWidget(rememberRow());
    fcol->addWidget(termsBox());

    auto* signIn = new toolkit::FilledButton(tr_(QStringLiteral("登录")));
    signIn->setObjectName(QStringLiteral("signInButton"));
    signIn->setColor(loginBrand);
    signIn->setTextColor(light);
    // The unscaled radius, 22, is half the unscaled height, 44, which gives fully round ends as
    // long as both are scaled alike; change them together.
    signIn->setRadius(toolkit::sw(22));
    signIn->setFixedHeight(toolkit::scaledWidth(44));
    signIn->setFont(FontStyleConstant::fontStylew400_18());
    connect(signIn, &QPushButton::clicked, this, [this] {
        // This button stays enabled during a sign-in, unlike the one in splitForm, so the running
        // state is checked at the click.
        if (!c->isSubmitting())
            submit();
    });
    fcol->addSpacing(toolkit::scaledWidth(12));
    fcol->addWidget(signIn);

    // The two links one under the other, each centred in the column.
    auto* links = new QVBoxLayout;
    links->setSpacing(0);
    auto* reg = link(tr_(QStringLiteral("新用户注册1")), loginBrand);
    reg->setObjectName(QStringLiteral("registerLink"));
    connect(reg, &QPushButton::clicked, this, [this] { openRegister(); });
    auto* forgot = link(tr_(QStringLiteral("忘记密码")), loginBrand);
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    connect(forgot, &QPushButton::clicked, this, [] { toolkit::Navigator::instance().toNamed(QStringLiteral("/reset-password")); });
    links->addWidget(reg, 0, Qt::AlignHCenter);
    links->addWidget(forgot, 0, Qt::AlignHCenter);
    fcol->addSpacing(toolkit::scaledWidth(8));
    fcol->addLayout(links);
    col->addWidget(form);
    // Takes up the spare height in a tall window, keeping the band and the form together at the
    // top.
    col->addStretch();
    scroll->setWidget(page);
    return scroll;
}
