/*
 * Asks whether to install an update and acts on the answer. The buttons merely emit signals;
 * present() connects them to the update state, the store link and Navigator, so a dialog built
 * directly does nothing on a click. From just before showing until the popup's future resolves,
 * promptAllowed is false.
 */
#include "widget/UpdatePromptDialog.h"

#include "services/update/MicrosoftStoreUpdate.h"
#include "services/update/OpenExternalUrl.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

UpdatePromptDialog::UpdatePromptDialog(bool forced, QWidget* parent) : QWidget(parent), m_forced(forced)
{
    setObjectName(QStringLiteral("updatePrompt"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new toolkit::Label(tr_(QStringLiteral("安装包下载完成")), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* content = new toolkit::Label(tr_(QStringLiteral("是否立即安装")), this);
    content->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(content);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // A forced prompt has no Cancel button: m_cancel stays null, and so does the result of
    // cancelButton().
    if (!forced) {
        m_cancel = new QPushButton(tr_(QStringLiteral("取消15")), this);
        m_cancel->setAccessibleName(m_cancel->text());
        buttons->addWidget(m_cancel);
        connect(m_cancel, &QPushButton::clicked, this, &UpdatePromptDialog::cancelled);
    }
    m_confirm = new QPushButton(tr_(QStringLiteral("确定27")), this);
    m_confirm->setAccessibleName(m_confirm->text());
    m_confirm->setDefault(true);
    buttons->addWidget(m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &UpdatePromptDialog::confirmed);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void UpdatePromptDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape closes without emitting cancelled, so dismissed keeps its value. A forced prompt
    // still accepts the key, which stops it from travelling on to a parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (!m_forced)
            toolkit::Navigator::instance().closePopup(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

Future<Done> UpdatePromptDialog::present(const MicrosoftStoreUpdatePolicy& policy)
{
    auto& nav = toolkit::Navigator::instance();
    auto* state = toolkit::Registry::instance().tryFind<ZorvVelmoraUpdateState>();
    // With nothing to show on, or no state to update, the caller gets a finished future and
    // promptAllowed is untouched.
    if (!nav.host() || !nav.currentPage() || !state)
        return Future<Done>::ready(Done {});
    state->promptAllowed = false;
    // The handlers below may run after either object is gone; a guarded pointer then reads as
    // null.
    QPointer<ZorvVelmoraUpdateState> stateGuard(state);
    auto* dialog = new UpdatePromptDialog(policy.forced);
    QPointer<UpdatePromptDialog> dialogGuard(dialog);
    // Copied because the handlers can run after present() has returned, when the policy reference
    // may no longer be valid.
    const bool forced = policy.forced;
    const QUrl link = policy.storeLink;
    QObject::connect(dialog, &UpdatePromptDialog::cancelled, dialog, [stateGuard, dialogGuard] {
        if (stateGuard)
            stateGuard->dismissed = true;
        toolkit::Navigator::instance().closePopup(dialogGuard);
    });
    QObject::connect(dialog, &UpdatePromptDialog::confirmed, dialog, [dialogGuard, forced, link] {
        openExternalUrl(link).then(nullptr, [dialogGuard, forced](const bool& handed) {
            // A forced update, or a link the system did not take, keeps the prompt up.
            if (handed && !forced && dialogGuard)
                toolkit::Navigator::instance().closePopup(dialogGuard);
        });
    });
    toolkit::PopupOptions options;
    options.barrierDismissible = !forced;
    options.closesOnBack = !forced;  // a forced update is never closed by back or Esc
    options.goesWithPage = false;    // it is about the whole application, not the page under it
    // The popup's result value is ignored; a Cancel click is told apart only by the dismissed
    // flag.
    return nav.showPopup(dialog, options).then(nullptr, [stateGuard](const QVariant&) {
        if (stateGuard)
            stateGuard->promptAllowed = true;
    });
}
