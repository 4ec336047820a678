/*
 * Builds a page that never changes after its constructor: a title bar over a scrolling column of
 * three rows. The first two pass their own agreement constant to the launcher and the third pushes
 * the contact page. It looks up no controller and observes nothing, as it has no state to follow.
 */
#include "modules/settingPage/softwareInformation/SoftwareInformationView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/SettingRow.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Translations.h"
#include "utils/navigation/TermsOfServiceLauncher.h"
#include "widget/SoftwareWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

SoftwareInformationView::SoftwareInformationView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("软件信息")));
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    layout->addWidget(frame);

    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the width of the scroll area; otherwise it would stay at its own
    // preferred size.
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* privacy = new SettingRow(tr_(QStringLiteral("隐私政策")), QString(), true);
    connect(privacy, &QAbstractButton::clicked, this, [] { TermsOfServiceLauncher::open(TermsOfServiceLauncher::privacyPolicy); });
    auto* agreement = new SettingRow(tr_(QStringLiteral("用户协议")), QString(), true);
    connect(agreement, &QAbstractButton::clicked, this, [] { TermsOfServiceLauncher::open(TermsOfServiceLauncher::userAgreement); });
    auto* contact = new SettingRow(tr_(QStringLiteral("联系我们")), QString(), true);
    connect(contact, &QAbstractButton::clicked, this, [] { SoftwareWidget::push(); });
    col->addWidget(privacy);
    col->addWidget(agreement);
    col->addWidget(contact);
    // Keeps the rows together at the top when the window is taller than they are.
    col->addStretch();
    // Called after the list has its layout, as Qt requires: a layout added later would leave the
    // list invisible. The scroll area owns the list from here on.
    scroll->setWidget(list);
    frame->setBody(scroll);
}
