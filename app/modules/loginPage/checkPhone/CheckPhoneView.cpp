/*
 * Draws the country and phone step of the registration in a compact and a split layout. Both pages
 * place the same form, whose widgets read from and write to CheckPhoneController, so the chosen
 * country and the number are held there and not in the page. The country box opens a picker route,
 * and its result comes back through applyCountry and selectedCountry to the observer that redraws
 * the box and the dial prefix. Confirm calls nextStep, which shows its success dialog through the
 * static hook the constructor fills.
 */
#include "modules/loginPage/checkPhone/CheckPhoneView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/loginPage/checkPhone/CheckPhoneController.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/LayoutDirectionText.h"
#include "widget/forms/AuthTextFieldFocus.h"
#include "widget/tfDiaLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor checkPhoneBrand = AppColorConstant::brandBlue;
const QColor checkPhoneGrey = QColor::fromRgba(0xFF949494);
// The compact page's own blues: the Confirm fill and the sign-in link.
const QColor checkPhoneCompactBlue = QColor::fromRgba(0xFF3963BC);
const QColor checkPhoneCompactLink = QColor::fromRgba(0xFF1867C4);

// Goes to the same place as the controller's goToLoginPage but leaves the stored token alone. If
// no sign-in route is found to go back to, it is opened in place of all routes.
void backToSignIn()
{
    if (!DoubleTapGuard::allows())
        return;
    auto& nav = toolkit::Navigator::instance();
    if (!nav.backUntil(QStringLiteral("/login")))
        nav.offAllNamed(QStringLiteral("/login"));
}

// Gives the text for the country box. A row named France with the code 33 gives "France 33", and
// without a code just "France". An id that is missing or -1 means nothing is chosen: the result is
// then empty or, with the placeholder wanted, the name followed by a space, which is never empty.
QString countryText(const Json& country, bool withPlaceholder)
{
    const QString code = JsonUtil::string(country, "areaCode");
    if (JsonUtil::integer(country, "id", -1) == -1)
        return withPlaceholder ? JsonUtil::string(country, "name") + QLatin1Char(' ') : QString();
    return code.isEmpty() ? JsonUtil::string(country, "name") : JsonUtil::string(country, "name") + QLatin1Char(' ') + code;
}

// "Already registered?" in grey followed by the "Login" link in `linkColor`: one button (one tap
// target, one name for screen readers) drawing its two parts in their own colours.
QPushButton* checkPhoneAlreadyRegisteredLine(const QColor& linkColor)
{
    const QString question = tr_(QStringLiteral("已经注册？1"));
    const QString login = tr_(QStringLiteral("登录2"));
    auto* line = new toolkit::TextButton;
    // The button has no text of its own, as its words are drawn by child labels, so the name for
    // screen readers is put together here.
    line->setAccessibleName(question + QLatin1Char(' ') + login);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    auto part = [row, line](const QString& text, const QColor& color) {
        auto* label = new toolkit::Label(text, line);
        label->setFont(FontStyleConstant::font(500, 15));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        // The labels lie on top of the button; letting the mouse through keeps the whole line one
        // target.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    };
    part(question, checkPhoneGrey);
    part(login, linkColor);
    // A push button does not count a layout inside it in its own size hint, so the size is taken
    // from the row once both parts are in it. A row of 180 by 20 gives 180 by 36.
    line->setMinimumSize(row->sizeHint().expandedTo(QSize(0, 36)));
    return line;
}

}  // namespace

CheckPhoneView::CheckPhoneView(QWidget* parent) : QWidget(parent), c(toolkit::find<CheckPhoneController>())
{
    // The hook is static and filled only when empty, so one installed earlier is kept and later
    // views reuse it.
    if (!CheckPhoneController::registerSuccessDialog)
        CheckPhoneController::registerSuccessDialog = &CheckPhoneView::registerSuccessDialog;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scaffold is given functions that build the pages, not finished widgets. Either page can
    // be built from the controller's state alone.
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return compactPage(); }, [this] { return splitPage(); }));
    AuthTextFieldFocus::install(this);
}

Future<bool> CheckPhoneView::registerSuccessDialog()
{
    // The flag is shared because this function returns while the dialog is still open. It turns
    // true only through the dialog's callback, so closing the dialog in another way gives false
    // and nextStep goes to the sign-in screen.
    auto confirmed = std::make_shared<bool>(false);
    auto* dialog = new tfDiaLog([confirmed] { *confirmed = true; }, {}, QString(), 2, tr_(QStringLiteral("注册成功")), std::nullopt, checkPhoneBrand);
    return tfDiaLog::show(dialog).then(nullptr, [confirmed](const QVariant&) { return *confirmed; });
}

void CheckPhoneView::_openCountryPicker()
{
    if (!DoubleTapGuard::allows())
        return;
    // The answer arrives after another route has been shown, so the controller is held by a
    // QPointer and tested before use.
    QPointer<CheckPhoneController> controller(c);
    toolkit::Navigator::instance().toNamed(QStringLiteral("/select-country"), QVariant::fromValue(c->countryList)).then(c, [controller](const QVariant& result) {
        // Coming back without a choice gives a result that is not Json, and the country stays as
        // it was.
        if (controller && result.canConvert<Json>())
            controller->applyCountry(result.value<Json>());
    });
}

// Builds the controls shared by both pages. The flag changes sizes and colours, the text shown
// before a choice, the space after the phone field and the kind of Confirm button; the links to
// the controller are the same for both.
QWidget* CheckPhoneView::form(bool split)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // The country box: the choice (or, before one, the field's label) and a drop-down arrow at
    // its end; the whole box is the tap target.
    auto* country = new QPushButton;
    country->setObjectName(QStringLiteral("countryField"));
    country->setCursor(Qt::PointingHandCursor);
    country->setAccessibleName(tr_(QStringLiteral("国家/地区/代码")));
    country->setMinimumHeight(toolkit::scaledWidth(split ? 48 : 35));
    country->setStyleSheet(QStringLiteral("QPushButton { border: none; border-bottom: 1px solid #949494; background: transparent; }"
                                          "QPushButton:focus { border-bottom: 2px solid " VELMORA_BRAND_BLUE_CSS "; }"));
    auto* countryRow = new QHBoxLayout(country);
    countryRow->setContentsMargins(4, 0, 4, 0);
    auto* countryName = new toolkit::MultiLineElidedLabel(QString(), 1);
    countryName->setObjectName(QStringLiteral("countryName"));
    countryName->setFont(FontStyleConstant::font(400, 16));
    // The name and the arrow cover most of the box, so both let clicks through to the button
    // below.
    countryName->setAttribute(Qt::WA_TransparentForMouseEvents);
    countryRow->addWidget(countryName, 1);
    auto* arrow = new toolkit::Label(QStringLiteral("\u25BE"));
    arrow->setObjectName(QStringLiteral("countryArrow"));
    arrow->setFont(FontStyleConstant::font(400, split ? 20 : 14));
    arrow->setStyleSheet(QStringLiteral("color: %1;").arg((split ? checkPhoneBrand : checkPhoneGrey).name()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The arrow only marks the box as one that opens a list: a reader hears the button and what
    // it shows, not the arrow (the box's node of ours leaves decorations out).
    toolkit::setDecorative(arrow);
    toolkit::AccessibleRole boxRole;
    boxRole.role = QAccessible::Button;
    toolkit::setAccessibleRole(country, std::move(boxRole));
    countryRow->addWidget(arrow);
    // The box opens the picker on Return and Enter as on Space, as a field's drop-down does.
    toolkit::clickOnReturn(country);
    connect(country, &QPushButton::clicked, c, [this] { _openCountryPicker(); });
    col->addWidget(country);
    col->addSpacing(22);

    auto* phoneRow = new QHBoxLayout;
    auto* prefix = new toolkit::Label;
    prefix->setObjectName(QStringLiteral("phonePrefix"));
    prefix->setFont(FontStyleConstant::font(400, 16));
    phoneRow->addWidget(prefix);
    auto* phone = new toolkit::TextField;
    phone->setObjectName(QStringLiteral("desktop-register-phone"));
    phone->setLabel(tr_(QStringLiteral("请输入手机号")));
    phone->setPlaceholderText(tr_(QStringLiteral("请输入手机号")));
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone->setMinimumHeight(toolkit::scaledWidth(40));
    phone->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #949494; font-size: 16px; background: transparent; }"
                                        "QLineEdit:focus { border-bottom: 2px solid " VELMORA_BRAND_BLUE_CSS "; }"));
    // Other characters than digits are dropped as they are entered, and the field stops at 20. The
    // controller's own limit of 16 is tested later, in nextStep, so a number of 18 digits can be
    // typed and still be refused there.
    phone->setFormatters({std::make_shared<toolkit::AllowFilter>(QStringLiteral("[0-9]")), std::make_shared<toolkit::LengthLimitingFormatter>(20)});
    toolkit::bindTextField(phone, c->phoneController);
    connect(phone, &toolkit::TextField::changed, c, [this](const QString& text) { c->onPhoneChanged(text); });
    phoneRow->addWidget(phone, 1);
    if (split)
        phoneRow->addSpacing(48);
    col->addLayout(phoneRow);

    // The country name and the prefix get their text only here, so the box and the prefix follow
    // the same choice.
    toolkit::observe(box, {&c->selectedCountry}, [this, countryName, prefix, split] {
        const Json& chosen = c->selectedCountry();
        // Before a choice with no name, the compact page gets a single space, so its box stays
        // blank; the split page gets an empty text and falls back to the label.
        const QString shown = countryText(chosen, !split);
        // With nothing chosen the split page's box shows its label, in the grey of a label.
        const bool labelOnly = shown.isEmpty();
        countryName->setFullText(labelOnly ? tr_(QStringLiteral("国家/地区/代码")) : dialCodesInLine(shown));
        countryName->setStyleSheet(QStringLiteral("color: %1;").arg(labelOnly ? checkPhoneGrey.name() : QStringLiteral("black")));
        const QString code = JsonUtil::string(chosen, "areaCode");
        prefix->setText(dialCodesInLine(code));
        // The accessible name is the plain code, not the text as dialCodesInLine prepared it for
        // display.
        prefix->setAccessibleName(code);
        // Hiding the empty prefix lets the phone field take the full width of the row.
        prefix->setVisible(!code.isEmpty());
    });

    col->addSpacing(28);
    const QString confirmText = tr_(QStringLiteral("确定"));
    QPushButton* confirm = nullptr;
    if (split) {
        confirm = new VelmoraBrandButton(confirmText, VelmoraDesktopBrandButtonStyles::filled());
    } else {
        auto* filled = new toolkit::FilledButton(confirmText);
        filled->setColor(checkPhoneCompactBlue);
        filled->setFont(FontStyleConstant::fontStylew500_18());
        confirm = filled;
    }
    confirm->setObjectName(QStringLiteral("confirmRegistration"));
    confirm->setMinimumHeight(split ? 50 : 52);
    // The guard stops a quick second tap before nextStep is reached; nextStep's isBusy covers the
    // longer time while the request runs.
    connect(confirm, &QPushButton::clicked, c, [this] {
        if (DoubleTapGuard::allows())
            c->nextStep();
    });
    col->addWidget(confirm);
    col->addSpacing(12);
    QPushButton* signIn = checkPhoneAlreadyRegisteredLine(split ? checkPhoneBrand : checkPhoneCompactLink);
    signIn->setObjectName(QStringLiteral("alreadyRegistered"));
    connect(signIn, &QPushButton::clicked, c, [] { backToSignIn(); });
    col->addWidget(signIn, 0, Qt::AlignLeft);
    // The stretch takes up the spare height, so the controls stay together at the top.
    col->addStretch();
    return box;
}

QWidget* CheckPhoneView::splitPage()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    auto* heading = new toolkit::Label(tr_(QStringLiteral("验证手机号")));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::font(600, 22));
    heading->setStyleSheet(QStringLiteral("color: " VELMORA_BRAND_BLUE_CSS ";"));
    col->addWidget(heading);
    col->addSpacing(24);
    col->addWidget(form(true));
    // Back closes this step alone, unlike the sign-in link, which returns as far as the sign-in
    // route.
    auto back = [] {
        if (DoubleTapGuard::allows())
            toolkit::Navigator::instance().back();
    };
    return new VelmoraAuthSplitScaffold(
        new VelmoraDesktopAuthShell(QStringLiteral("./images/3.0x/login_icon3x.png"), content, back, std::nullopt, checkPhoneBrand, false, true));
}

QWidget* CheckPhoneView::compactPage()
{
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("验证手机号")));
    frame->setTitleCentered(true);
    frame->setBarColors(Qt::white, QColor::fromRgba(0xFF949494));
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::font(500, 24));
    frame->titleLabel()->setStyleSheet(QStringLiteral("color: #3963BC;"));
    frame->setOnBack([] {
        if (DoubleTapGuard::allows())
            toolkit::Navigator::instance().back();
    });
    // A white column that scrolls when the window is too short for the form.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("phoneStepScroll"));
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the view, which is why the horizontal bar can be off; it
    // scrolls downwards when the form is taller than the window.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    // A plain widget does not paint its palette's window colour by itself; without this the white
    // set below would not be drawn.
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body->setPalette(pal);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 50, 24, 16);
    col->addWidget(form(false));
    // The body is handed over after its layout has been filled, as QScrollArea needs the layout in
    // place before setWidget.
    scroll->setWidget(body);
    frame->setBody(scroll);
    return frame;
}
