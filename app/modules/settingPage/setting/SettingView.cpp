/*
 * Builds the settings page: a fixed frame made in the constructor, and a body that buildBody makes
 * anew when the controller's loaded flag changes. Until the flag is true the body is only a
 * spinner, which is what lets the rest of buildBody read the controller's userDetail without a
 * check. Clicks leave the page through the navigator or through the controller's exit.
 */
#include "modules/settingPage/setting/SettingView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/SettingRow.h"
#include "modules/settingPage/setting/SettingController.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Spinner.h"
#include "toolkit/Translations.h"
#include "widget/NavigationDrawer.h"

#include <QLabel>
#include <QVBoxLayout>

SettingView::SettingView(QWidget* parent) : QWidget(parent), c(toolkit::find<SettingController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("设置")));
    // fromRgba reads the top byte as alpha, so the leading FF makes F5F4F1 fully opaque.
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    // The drawer is given as a function that makes a new one, not as a finished widget.
    frame->setDrawer([] { return new NavigationDrawer; });
    layout->addWidget(frame);
    // Only loaded is observed. Changing userDetail while loaded stays true does not rebuild the
    // body, so the e-mail address shown would remain the old one.
    toolkit::observe(frame, {&c->loaded}, [this, frame] { frame->setBody(buildBody()); });
}

QWidget* SettingView::buildBody()
{
    if (!c->loaded())
        return new toolkit::Spinner;
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, toolkit::scaledWidth(24));
    col->setSpacing(0);

    auto* account = new SettingRow(tr_(QStringLiteral("账号")), QStringLiteral("./images/3.0x/account_icon3x.png"), false);
    connect(account, &QAbstractButton::clicked, this, [this] {
        QVariantMap args;
        // The user is read at the click, not when the row was built, so the account page gets the
        // value held at that moment.
        args.insert(QStringLiteral("userDetail"), QVariant::fromValue(*c->userDetail));
        toolkit::Navigator::instance().toNamed(QStringLiteral("/account"), args);
    });
    auto* software = new SettingRow(tr_(QStringLiteral("软件信息")), QStringLiteral("./images/3.0x/software_icon3x.png"), false);
    connect(software, &QAbstractButton::clicked, this, [] { toolkit::Navigator::instance().toNamed(QStringLiteral("/software-information")); });
    // Shown and tappable, with nothing to share yet.
    auto* share = new SettingRow(tr_(QStringLiteral("分享")), QStringLiteral("./images/3.0x/share_icon3x.png"), false);
    col->addWidget(account);
    col->addWidget(software);
    col->addWidget(share);
    // The stretch takes the spare height, which keeps the rows at the top and pushes the address,
    // the version and the button to the bottom.
    col->addStretch();

    auto addCentred = [col](const QString& text, const char* name) {
        auto* label = new toolkit::Label(text);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(FontStyleConstant::fontStylew400_14());
        label->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
        col->addWidget(label);
        col->addSpacing(toolkit::scaledWidth(8));
    };
    // A user without an e-mail address still gets a label, with empty text, so the widget named
    // userEmail exists on every loaded page.
    addCentred(c->userDetail->email.value_or(QString()), "userEmail");
    addCentred(c->appVersionLabel(), "versionLabel");

    auto* exit = new toolkit::OutlinedButton(tr_(QStringLiteral("退出")));
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setFixedHeight(toolkit::scaledWidth(44));
    connect(exit, &QPushButton::clicked, this, [this] { c->exit(); });
    auto* exitRow = new QHBoxLayout;
    // The side margins belong to this row alone: the column has none, so the setting rows reach
    // both edges while the button is inset.
    exitRow->setContentsMargins(toolkit::scaledWidth(16), 0, toolkit::scaledWidth(16), 0);
    exitRow->addWidget(exit);
    col->addLayout(exitRow);
    return body;
}
