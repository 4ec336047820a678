/*
 * Builds the page for the forced password change in two layouts, a split one and a compact one,
 * and gives the scaffold a builder for each. Both use the same field factories and the same
 * controller, so typed text and error state live in the controller and not in the widgets.
 * Pressing the button in either layout calls updatePwd(); results come back through the observed
 * fields and toasts, which is why the returned future is ignored.
 */
#include "modules/loginPage/firstLogin/FirstLoginView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/loginPage/ZorvAuthFields.h"
#include "modules/loginPage/firstLogin/FirstLoginController.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/forms/AuthTextFieldFocus.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor firstLoginBrand = AppColorConstant::brandBlue;
// The title's style sheet in compactPage() spells out the same colour as #39AF73, so a change here
// has to be repeated there.
const QColor green = QColor::fromRgba(0xFF39AF73);

// A standing hint below the fields, shown whatever the validation state; the controller's length
// error uses the same text. Each call makes a new label, because each layout needs its own.
QLabel* lengthHint()
{
    auto* hint = new toolkit::Label(tr_(QStringLiteral("密码长度为8-128位")));
    QFont f = hint->font();
    f.setPixelSize(12);
    hint->setFont(f);
    hint->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    hint->setWordWrap(true);
    return hint;
}

}  // namespace

FirstLoginView::FirstLoginView(QWidget* parent) : QWidget(parent), c(toolkit::find<FirstLoginController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scaffold gets functions, not finished pages. They capture this view and use c, which the
    // initializer list has already set.
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return compactPage(); }, [this] { return splitPage(); }));
    AuthTextFieldFocus::install(this);
}

// The form of the split layout. compactPage() lays out the same fields itself with other spacing
// and an unlabelled address, so a field added here has to be added there too.
QWidget* FirstLoginView::passwordForm()
{
    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(ZorvAuthFields::firstLoginEmailField(c, true));
    col->addSpacing(8);
    col->addWidget(ZorvAuthFields::firstLoginPassword1Field(c));
    col->addWidget(ZorvAuthFields::firstLoginPassword2Field(c));
    col->addSpacing(8);
    col->addWidget(lengthHint());
    col->addSpacing(20);
    auto* apply = new VelmoraBrandButton(tr_(QStringLiteral("确定1")), VelmoraDesktopBrandButtonStyles::filled());
    // Both layouts give their button this name, so a lookup by name works in either.
    apply->setObjectName(QStringLiteral("applyButton"));
    // With the controller as context, the connection ends when the controller is destroyed, and c
    // is not used after that.
    connect(apply, &QPushButton::clicked, c, [this] { c->updatePwd(); });
    col->addWidget(apply);
    return form;
}

QWidget* FirstLoginView::splitPage()
{
    // The guard drops a quick second press, which could otherwise leave one more route than
    // intended. The lambda captures nothing, so it does not depend on this view.
    auto back = [] {
        if (DoubleTapGuard::allows())
            toolkit::Navigator::instance().back();
    };
    return new VelmoraAuthSplitScaffold(new VelmoraDesktopAuthShell(QStringLiteral("./images/3.0x/login_icon3x.png"), passwordForm(), back,
                                                                    tr_(QStringLiteral("修改密码")), firstLoginBrand, false, true));
}

QWidget* FirstLoginView::compactPage()
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("修改密码")));
    frame->setTitleCentered(true);
    frame->setBarColors(Qt::white, firstLoginBrand);
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew500_20());
    frame->titleLabel()->setStyleSheet(QStringLiteral("color: #39AF73;"));

    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the viewport's width, so the fields fit without the horizontal bar that is
    // switched off next.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    // Without this the body would not paint the white set in its palette.
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body->setPalette(pal);
    auto* col = new QVBoxLayout(body);
    // The side margins scale with the screen while the top and bottom margins stay at 16.
    const int side = toolkit::scaledWidth(24);
    col->setContentsMargins(side, 16, side, 16);
    col->setSpacing(0);
    col->addWidget(ZorvAuthFields::firstLoginEmailField(c, false));
    col->addSpacing(8);
    col->addWidget(ZorvAuthFields::firstLoginPassword1Field(c));
    col->addWidget(ZorvAuthFields::firstLoginPassword2Field(c));
    col->addSpacing(12);
    col->addWidget(lengthHint());
    col->addSpacing(12);
    auto* apply = new toolkit::FilledButton(tr_(QStringLiteral("确定1")));
    apply->setObjectName(QStringLiteral("applyButton"));
    apply->setColor(green);
    apply->setTextColor(QColor::fromRgba(0xFFF5F4F1));
    apply->setFixedHeight(42);
    apply->setFont(FontStyleConstant::font(400, toolkit::scaledFontSize(18)));
    connect(apply, &QPushButton::clicked, c, [this] { c->updatePwd(); });
    col->addWidget(apply);
    // Takes up the spare height, keeping the form at the top when the viewport is taller than the
    // content.
    col->addStretch();
    scroll->setWidget(body);
    frame->setBody(scroll);
    return frame;
}
