#include "modules/loginPage/checkPhone/CheckPhoneView.h"

#include "constant/FontStyleConstant.h"
#include "modules/loginPage/checkPhone/CheckPhoneController.h"
#include "modules/loginPage/layouts/VelmoraAuthPageScaffold.h"
#include "modules/loginPage/layouts/VelmoraAuthSplitScaffold.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthShell.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "toolkit/FilledButton.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"
#include "widget/forms/AuthTextFieldFocus.h"
#include "widget/tfDiaLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor checkPhoneBrand = QColor::fromRgba(0xFF24459D);

void backToSignIn()
{
    if (!MyUtils::preventDoubleTap())
        return;
    auto& nav = toolkit::Navigator::instance();
    if (!nav.backUntil(QStringLiteral("/login")))
        nav.offAllNamed(QStringLiteral("/login"));
}

QString countryText(const Json& country, bool withPlaceholder)
{
    const QString code = JsonUtil::string(country, "areaCode");
    if (JsonUtil::integer(country, "id", -1) == -1)
        return withPlaceholder ? JsonUtil::string(country, "name") + QLatin1Char(' ') : QString();
    return code.isEmpty() ? JsonUtil::string(country, "name") : JsonUtil::string(country, "name") + QLatin1Char(' ') + code;
}

}  // namespace

CheckPhoneView::CheckPhoneView(QWidget* parent) : QWidget(parent), c(toolkit::find<CheckPhoneController>())
{
    if (!CheckPhoneController::registerSuccessDialog)
        CheckPhoneController::registerSuccessDialog = &CheckPhoneView::registerSuccessDialog;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VelmoraAuthPageScaffold([this] { return compactPage(); }, [this] { return splitPage(); }));
    AuthTextFieldFocus::install(this);
}

Future<bool> CheckPhoneView::registerSuccessDialog()
{
    auto confirmed = std::make_shared<bool>(false);
    auto* dialog = new tfDiaLog([confirmed] { *confirmed = true; }, {}, QString(), 2, tr_(QStringLiteral("注册成功")), std::nullopt, checkPhoneBrand);
    return tfDiaLog::show(dialog).then(nullptr, [confirmed](const QVariant&) { return *confirmed; });
}

void CheckPhoneView::_openCountryPicker()
{
    if (!MyUtils::preventDoubleTap())
        return;
    QPointer<CheckPhoneController> controller(c);
    toolkit::Navigator::instance().toNamed(QStringLiteral("/select-country"), QVariant::fromValue(c->countryList)).then(c, [controller](const QVariant& result) {
        if (controller && result.canConvert<Json>())
            controller->applyCountry(result.value<Json>());
    });
}

QWidget* CheckPhoneView::form(bool split)
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* country = new QPushButton;
    country->setObjectName(QStringLiteral("countryField"));
    country->setCursor(Qt::PointingHandCursor);
    country->setMinimumHeight(toolkit::swi(48));
    country->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-bottom: 1px solid #949494; font-size: 16px;"
                                          " padding: 0 4px; background: transparent; }"
                                          "QPushButton:focus { border-bottom: 2px solid #24459D; }"));
    connect(country, &QPushButton::clicked, c, [this] { _openCountryPicker(); });
    col->addWidget(country);
    col->addSpacing(22);

    auto* phoneRow = new QHBoxLayout;
    auto* prefix = new QLabel;
    prefix->setFont(FontStyleConstant::font(400, 16));
    phoneRow->addWidget(prefix);
    auto* phone = new toolkit::TextField;
    phone->setObjectName(QStringLiteral("desktop-register-phone"));
    phone->setLabel(tr_(QStringLiteral("请输入手机号")));
    phone->setPlaceholderText(tr_(QStringLiteral("请输入手机号")));
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone->setMinimumHeight(toolkit::swi(40));
    phone->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #949494; font-size: 16px; background: transparent; }"
                                        "QLineEdit:focus { border-bottom: 2px solid #24459D; }"));
    phone->setFormatters({std::make_shared<toolkit::AllowFilter>(QStringLiteral("[0-9]")), std::make_shared<toolkit::LengthLimitingFormatter>(20)});
    toolkit::bindTextField(phone, c->phoneController);
    connect(phone, &toolkit::TextField::changed, c, [this](const QString& text) { c->onPhoneChanged(text); });
    phoneRow->addWidget(phone, 1);
    if (split)
        phoneRow->addSpacing(48);
    col->addLayout(phoneRow);

    toolkit::observe(box, {&c->selectedCountry}, [this, country, prefix, split] {
        const Json& chosen = c->selectedCountry();
        const QString shown = countryText(chosen, !split);
        country->setText(shown.isEmpty() ? tr_(QStringLiteral("国家/地区/代码")) : shown + QStringLiteral("  \u25BE"));
        country->setAccessibleName(tr_(QStringLiteral("国家/地区/代码")));
        const QString code = JsonUtil::string(chosen, "areaCode");
        prefix->setText(code);
        prefix->setVisible(!code.isEmpty());
    });

    col->addSpacing(28);
    const QString confirmText = tr_(QStringLiteral("确定"));
    QPushButton* confirm = split ? static_cast<QPushButton*>(new VelmoraBrandButton(confirmText, VelmoraDesktopBrandButtonStyles::filled()))
                                 : new toolkit::FilledButton(confirmText);
    confirm->setObjectName(QStringLiteral("confirmRegistration"));
    confirm->setMinimumHeight(split ? 50 : 52);
    connect(confirm, &QPushButton::clicked, c, [this] {
        if (MyUtils::preventDoubleTap())
            c->nextStep();
    });
    col->addWidget(confirm);
    col->addSpacing(12);
    auto* signIn = new toolkit::TextButton(tr_(QStringLiteral("已经注册？1")) + QLatin1Char(' ') + tr_(QStringLiteral("登录2")));
    signIn->setObjectName(QStringLiteral("alreadyRegistered"));
    connect(signIn, &QPushButton::clicked, c, [] { backToSignIn(); });
    col->addWidget(signIn, 0, Qt::AlignLeft);
    col->addStretch();
    return box;
}

QWidget* CheckPhoneView::splitPage()
{
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(tr_(QStringLiteral("验证手机号")));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::font(600, 22));
    heading->setStyleSheet(QStringLiteral("color: #24459D;"));
    col->addWidget(heading);
    col->addSpacing(24);
    col->addWidget(form(true));
    auto back = [] {
        if (MyUtils::preventDoubleTap())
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
        if (MyUtils::preventDoubleTap())
            toolkit::Navigator::instance().back();
    });
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 50, 24, 16);
    col->addWidget(form(false));
    frame->setBody(body);
    return frame;
}
