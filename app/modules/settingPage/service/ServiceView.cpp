/*
 * Shows the bound agent and offers three ways on: changing the agent, its reviews, and unbinding
 * it after a question. The constructor puts the frame around the scrolling body from getBody(),
 * with the delete button fixed below it. Texts are copied from the ServiceController while the
 * page is built, so its fields must be filled by then. The change and review routes receive the
 * whole agent record, while deletion goes through deleteDialog() to the controller, which also
 * leads the user away on success.
 */
#include "modules/settingPage/service/ServiceView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/SettingRow.h"
#include "modules/settingPage/service/ServiceController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "toolkit/WrappingLabel.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kBrand = AppColorConstant::brandBlue;

// The fixed size keeps the square free even if the picture is smaller or missing, so texts beside
// it stay in line.
QLabel* serviceIcon(const QString& asset, int edge)
{
    auto* label = new toolkit::Label;
    label->setPixmap(AppImage::pixmap(asset, QSize(edge, edge), label->devicePixelRatioF()));
    label->setFixedSize(edge, edge);
    return label;
}
}  // namespace

ServiceView::ServiceView(QWidget* parent) : QWidget(parent), c(toolkit::find<ServiceController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("客服")));
    frame->setBarColors(kBrand, QColor::fromRgba(0xFFF5F4F1));
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    QPushButton* change = AppButtons::titleAction(tr_(QStringLiteral("更换")), QStringLiteral("changeAgent"));
    change->setFont(FontStyleConstant::fontStylew600_18());
    // Type 2 tells the next page that this is a replacement. Its controller takes over oldData
    // only for that type, and uses the id in it to refuse the same agent and to name the one being
    // replaced.
    connect(change, &QPushButton::clicked, this, [this] {
        Json args = Json::object();
        args["oldData"] = c->serviceData;
        args["type"] = 2;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/service-add-or-change"), QVariant::fromValue(args));
    });
    frame->addAction(change);
    layout->addWidget(frame);

    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, toolkit::scaledWidth(16));
    // The stretch gives the body all the spare height. The delete button lies outside the scroll
    // area, so it stays in sight however long the list is.
    col->addWidget(getBody(), 1);
    auto* remove = new toolkit::FilledButton(tr_(QStringLiteral("删除")));
    remove->setObjectName(QStringLiteral("deleteAgent"));
    remove->setRadius(12);
    remove->setFont(FontStyleConstant::fontStylew500_16());
    remove->setFixedSize(toolkit::scaledWidth(343), toolkit::scaledWidth(44));
    connect(remove, &QPushButton::clicked, this, [this] { deleteDialog(); });
    col->addWidget(remove, 0, Qt::AlignHCenter);
    frame->setBody(page);
}

QWidget* ServiceView::getBody()
{
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list take the width of the viewport, and its height when the content is shorter;
    // otherwise it would keep the size of its own hint.
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    const int side = toolkit::scaledWidth(16);
    col->setContentsMargins(side, toolkit::scaledWidth(16), side, toolkit::scaledWidth(8));
    col->setSpacing(toolkit::scaledWidth(8));
    col->addWidget(serviceIcon(QStringLiteral("./images/3.0x/service_person3x.png"), toolkit::scaledWidth(48)), 0, Qt::AlignHCenter);
    // Read from the record, because c->name holds the agent's code. An agent without a username is
    // headed by its e-mail, which then appears again in the e-mail row; with neither, the heading
    // is empty.
    auto* name = new toolkit::Label(ServiceController::displayName(c->serviceData));
    name->setObjectName(QStringLiteral("agentName"));
    name->setFont(FontStyleConstant::fontStylew500_24());
    name->setAlignment(Qt::AlignCenter);
    col->addWidget(name);
    auto* line = new QFrame;
    toolkit::setDecorative(line);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.2);"));
    col->addWidget(line);
    col->addWidget(getItem(tr_(QStringLiteral("代码1")), QStringLiteral("images/3.0x/icon_member_person3x.png"), c->name));
    col->addWidget(getItem(tr_(QStringLiteral("电话")), QStringLiteral("images/icon_phone.png"), c->telephone, true));
    col->addWidget(getItem(tr_(QStringLiteral("电子邮箱1")), QStringLiteral("images/icon_email.png"), c->email));
    col->addWidget(getItem(tr_(QStringLiteral("地址")), QStringLiteral("images/icon_inventory_detail_website.png"), c->address));
    col->addWidget(getCommentItem(tr_(QStringLiteral("评价"))));
    // Keeps the rows together at the top when the viewport is taller than they are.
    col->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Lays out one row: the icon, then the caption over the value, and for a phone row a tinted
// picture at the end. The row carries the label as its accessible name.
QWidget* ServiceView::getItem(const QString& label, const QString& icon, toolkit::TextEditingController* controller, bool phone)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("agentItem"));
    row->setAccessibleName(label);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, toolkit::scaledWidth(6), 0, toolkit::scaledWidth(6));
    h->setSpacing(toolkit::scaledWidth(12));
    h->addWidget(serviceIcon(icon, toolkit::scaledWidth(20)), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new toolkit::Label(label);
    caption->setFont(FontStyleConstant::fontStylew400_12());
    caption->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    // The text is taken once, with no connection to the controller, so a later change there
    // doesn't reach this row.
    auto* value = new toolkit::Label(controller->text());
    value->setObjectName(QStringLiteral("agentValue"));
    value->setFont(FontStyleConstant::fontStylew400_16());
    // Lets the user mark the value with the mouse, for instance to copy a phone number.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    alignToLayoutStart(value);  // a number or address stands under its caption in Arabic too
    texts->addWidget(caption);
    texts->addWidget(value);
    // The texts take the remaining width, which leaves the phone picture at the far end of the
    // row.
    h->addLayout(texts, 1);
    if (phone) {
        const int edge = toolkit::scaledWidth(24);
        auto* call = new toolkit::Label;
        call->setObjectName(QStringLiteral("agentPhonePicture"));
        call->setPixmap(AppImage::tinted(QStringLiteral("./images/3.0x/service_phone3x.png"), QSize(edge, edge), kBrand, call->devicePixelRatioF()));
        call->setFixedSize(edge, edge);
        h->addWidget(call);
    }
    return row;
}

QWidget* ServiceView::getCommentItem(const QString& label)
{
    auto* row = new SettingRow(label, QStringLiteral("images/icon_deposit_edit.png"), true);
    row->setIconEdge(20);
    row->setObjectName(QStringLiteral("commentRow"));
    // The record is read at the click, not when the row is built, so the reviews page gets what
    // the controller holds at that moment.
    connect(row, &QAbstractButton::clicked, this, [this] {
        Json args = Json::object();
        args["serviceData"] = c->serviceData;
        toolkit::Navigator::instance().toNamed(QStringLiteral("/service-comment"), QVariant::fromValue(args));
    });
    return row;
}

// Builds the question and shows it as a popup, returning at once with a future. Nothing is unbound
// here: the confirm button starts the request, and its outcome is handled in the controller.
Future<QVariant> ServiceView::deleteDialog()
{
    auto* dialog = new QWidget;
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setObjectName(QStringLiteral("deleteAgentDialog"));
    // Met by a screen reader as the other confirmations are: a dialog (modal while it holds the
    // keyboard) named by its title, its question read as it opens.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(dialog, std::move(dialogRole));
    dialog->setAccessibleName(tr_(QStringLiteral("删除客服")));
    dialog->setAccessibleDescription(tr_(QStringLiteral("您确定删除客服吗？")));
    // The selector names this one object, so the white ground and round corners don't spread to
    // the labels and buttons inside. It must match the object name set above.
    dialog->setStyleSheet(QStringLiteral("#deleteAgentDialog { background: white; border-radius: 24px; }"));
    // 327 by 183 as drawn; a title or question that takes more lines in the display language
    // makes the card taller rather than being cut (a Burmese question lost the marks above its
    // first line).
    dialog->setFixedWidth(327);
    dialog->setMinimumHeight(183);
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(24, 20, 24, 20);
    auto* title = new toolkit::WrappingLabel(tr_(QStringLiteral("删除客服")));
    title->setFont(FontStyleConstant::font(500, 20));
    title->setAlignment(Qt::AlignCenter);
    auto* question = new toolkit::WrappingLabel(tr_(QStringLiteral("您确定删除客服吗？")));
    question->setObjectName(QStringLiteral("deleteAgentQuestion"));
    question->setFont(FontStyleConstant::font(400, 16));
    question->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    // The question takes the height left over, so the title stays at the top and the buttons at
    // the bottom of the card.
    col->addWidget(question, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new toolkit::OutlinedButton(tr_(QStringLiteral("取消1")));
    cancel->setFixedSize(130, 44);
    // The dialog is the context of both button connections, so they end with it. Cancel closes
    // this very popup, not whatever happens to be on top.
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { toolkit::Navigator::instance().closePopup(dialog); });
    auto* confirm = new toolkit::FilledButton(tr_(QStringLiteral("删除")));
    confirm->setObjectName(QStringLiteral("confirmDeleteAgent"));
    confirm->setFixedSize(130, 44);
    // The click doesn't close the dialog itself. On success the controller goes back to the
    // account page, which takes the dialog along; on another result code the dialog stays open and
    // the user can confirm again or cancel.
    connect(confirm, &QPushButton::clicked, dialog, [this] {
        if (DoubleTapGuard::allows())
            c->serviceDelete();
    });
    // Of the 327 pixels the side margins leave 327 - 48 = 279, and the two buttons take 260, so 19
    // remain between them. Wider buttons would soon no longer fit the fixed card.
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(confirm);
    col->addLayout(buttons);
    // The keyboard starts on Cancel, so a hurried Return deletes nothing; while the dialog is
    // open Tab goes round its two buttons, and Esc closes it as a tap outside does.
    cancel->setFocus();
    return toolkit::Navigator::instance().showPopup(dialog);
}
